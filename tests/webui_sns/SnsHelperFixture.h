/*
 * Gives each SNS test a fresh data folder, a fixed clock, default settings and an optional main
 * database, then lets it post a property and inspect the job file. SetUp replaces process-wide
 * state (settings, clock, message handler, plug-in paths) and TearDown puts it back, so a test
 * that skips either one affects the next. Message boxes never wait for a user: they are recorded
 * and answered from a list. Reading goes from raw bytes to ordered pairs to a map.
 */
#pragma once
// A data folder with the main database, scripted message boxes, a recording launcher
// and the helpers that read a posting job file back as label -> value.

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QTimer>
#include <gtest/gtest.h>
#include <ostream>

#include "core/config/ConfigSetting.h"
#include "core/config/HpGeneralSetting.h"
#include "core/shellkt/mShellKt_db.h"
#include "core_os/FakeLauncher.h"
#include "platform/db/Database.h"
#include "platform/dialogs/MessageService.h"
#include "platform/os/AppEnv.h"
#include "platform/text/TextCodec.h"
#include "platform/vb/Clock.h"
#include "support/TempAppFolder.h"
#include "webui/sns/cSNSHelper.h"

// GoogleTest finds this by argument-dependent lookup because QString is in the global namespace,
// so it must stay outside SnsTest.
inline void PrintTo(const QString& s, std::ostream* os) { *os << "\"" << s.toStdString() << "\""; }

namespace SnsTest {

// A pid no process has (above the kernel's limit).
constexpr qint64 kEndedPid = 0x7FFFFFF0;

class SnsFixture : public ::testing::Test {
protected:
    void SetUp() override {
        ConfigSetting = ConfigSettingType{};
        HpGeneralSetting = HpGeneralSettingType{};
        Clock::setFixed(QDateTime(QDate(2026, 6, 14), QTime(10, 5)));
        QDir().mkpath(folder.path(QStringLiteral("system")));
        if (withDatabase) {
            mShellKt::PrepareDatabases();
            mShellKt::OpenMainDatabase(db);
        }
        // Answers are taken from the front, one per box; once the list is empty, each further box
        // gets vbOK.
        MsgBox::setHandler([this](const MsgBox::Request& r) {
            boxes << r.prompt;
            titles << r.title;
            return answers.isEmpty() ? int(MsgBox::vbOK) : answers.takeFirst();
        });
        launcher.nextPid = kEndedPid;
        for (int app = 0; app < 4; ++app)
            cSNSHelper::setProgram(app, plugin);
        QFile f(plugin);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("#!/bin/sh\n");
        f.close();
        QFile::setPermissions(plugin, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        // The execute bit on the folder is what allows entering it, so the plug-in below can be
        // reached.
        QFile::setPermissions(bin.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }
    void TearDown() override {
        for (int app = 0; app < 4; ++app)
            cSNSHelper::setProgram(app, QString());
        // The handler captures this, so it must be gone before the fixture is destroyed.
        MsgBox::setHandler({});
        mShellKt::CloseObjects(db);
        Clock::setFixed(QDateTime());
        ConfigSetting = ConfigSettingType{};
        HpGeneralSetting = HpGeneralSettingType{};
    }

    // One property row of T_取扱物件 (class 0) with the given columns.
    void insert(const QVariantMap& columns, const QString& table = QStringLiteral("T_取扱物件")) {
        // The three lists stay parallel: columns 物件番号 and 賃料 give "(物件番号,賃料) VALUES (?,?)". Only
        // the values are bound; names and table go into the SQL text as they are.
        QStringList names, marks;
        QVariantList values;
        for (auto it = columns.begin(); it != columns.end(); ++it) {
            names << it.key();
            marks << QStringLiteral("?");
            values << it.value();
        }
        db.execute(QStringLiteral("INSERT INTO ") + table + QStringLiteral(" (") + names.join(u',')
                       + QStringLiteral(") VALUES (") + marks.join(u',') + u')',
                   values);
    }

    QByteArray jobBytes(int app) const {
        QFile f(AppEnv::nativePath(cSNSHelper::TempFilePath(app)));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("(none)");
    }
    // The blocks of a job file in their order.
    QList<std::pair<QString, QString>> blocks(int app) const {
        const QStringList lines = TextCodec::fromCp932(jobBytes(app)).split(QStringLiteral("\r\n"));
        QList<std::pair<QString, QString>> out;
        // "A\r\n1\r\n" splits into A, 1 and an empty rest, giving the one pair (A, 1). The
        // "(none)" marker is a single line and gives no pair.
        for (qsizetype i = 0; i + 1 < lines.size(); i += 2)
            out.append({lines[i], lines[i + 1]});
        return out;
    }
    QMap<QString, QString> values(int app) const {
        QMap<QString, QString> out;
        // A repeated label keeps its last value; use blocks() where order or repeats matter.
        for (const auto& [label, value] : blocks(app))
            out.insert(label, value);
        return out;
    }
    // Posts the property through the given plug-in and reads its job file back.
    QMap<QString, QString> post(qint32 no, int app = cSNSHelper::Twitter, qint32 cls = 0,
                                const cSNSHelper::PictureFlags& flags = {}) {
        cSNSHelper sns;
        sns.setSNSApp(app);
        sns.CreateData(no, cls, flags, nullptr);
        return values(app);
    }

    // Read once in SetUp, so a derived fixture must change it before that runs.
    bool withDatabase = true;
    TempAppFolder folder;
    ldb::Database db;
    QStringList boxes, titles;
    QList<int> answers;
    FakeLauncher launcher;
    QTemporaryDir bin;
    // Initialised from bin, which must stay declared above it.
    QString plugin = bin.path() + QStringLiteral("/plugin");
};

} // namespace SnsTest
