/*
 * Gives each test its own data folder, main database, clock and message box handler, and takes
 * them down again afterwards. The helpers write rows straight into the condition, feature and
 * property tables; a test then builds an evaluator and scores a property by its number. Message
 * boxes are answered with OK and collected in boxes, so error paths run without a user. Clock,
 * handler and ConfigSetting are global state, which is why TearDown resets them.
 */
#pragma once
// A data folder with the main database, a fixed clock (2026/06/15), scripted
// message boxes (recorded) and helpers that store conditions, features and
// properties for the evaluation tests.

#include <gtest/gtest.h>

#include <QDateTime>
#include <QVariantMap>

#include "core/config/ConfigSetting.h"
#include "core/shellkt/mShellKt_db.h"
#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "platform/dialogs/MessageService.h"
#include "platform/vb/Clock.h"
#include "property/evaluation/cEvaluation.h"
#include "support/TempAppFolder.h"

class EvaluationFixture : public ::testing::Test {
public:
    void SetUp() override {
        // The folder comes first because the databases are prepared inside it.
        folder = std::make_unique<TempAppFolder>();
        mShellKt::PrepareDatabases();
        Clock::setFixed(QDateTime(QDate(2026, 6, 15), QTime(10, 0)));
        // The handler captures this, so TearDown has to remove it before the fixture is destroyed.
        MsgBox::setHandler([this](const MsgBox::Request& r) {
            boxes.append(r);
            return int(MsgBox::vbOK);
        });
        mShellKt::OpenMainDatabase(db);
    }
    void TearDown() override {
        // The database is closed before the folder goes, since an open file can block its
        // deletion.
        db.close();
        MsgBox::setHandler({});
        Clock::setFixed(QDateTime());
        ConfigSetting = ConfigSettingType{};
        folder.reset();
    }

    // A kind of -1 is used for items not tied to one property kind. True is stored as -1.
    void addItem(int category, int kind, const QString& name, double points, bool target = true) {
        db.execute(QStringLiteral("INSERT INTO 評価条件マスタ (評価タイプ,評価カテゴリ,物件種別,評価名称,評価点,評価対象) "
                                  "VALUES (1,?,?,?,?,?)"),
                   {category, kind, name, points, target ? -1 : 0});
    }
    // The priority doubles as the condition number, so ranges in one test need different
    // priorities to stay distinct.
    void addRange(int category, int priority, const QString& bound, bool atLeast, double points) {
        db.execute(QStringLiteral("INSERT INTO 評価条件マスタ (評価タイプ,評価カテゴリ,物件種別,番号,優先順位,評価条件,評価範囲,評価点) "
                                  "VALUES (2,?,-1,?,?,?,?,?)"),
                   {category, priority, priority, bound, atLeast ? -1 : 0, points});
    }
    void addKeyword(const QString& keyword, double points) {
        db.execute(QStringLiteral("INSERT INTO 評価条件マスタ (評価タイプ,評価カテゴリ,物件種別,評価名称,評価点) VALUES (3,0,-1,?,?)"),
                   {keyword, points});
    }
    // The position counts from 0 like the places of the feature code; the stored number is one
    // higher.
    void addFeature(int kind, int position, const QString& name) {
        db.execute(QStringLiteral("INSERT INTO 特色マスタ (種別番号,特色No,特色名称,表示順番) VALUES (?,?,?,?)"),
                   {kind, position + 1, name, position});
    }
    // A property row of the given table: 物件番号 and 種別 plus the given columns.
    void addProperty(qint64 no, int kind, const QVariantMap& columns = {},
                     const QString& table = QStringLiteral("T_取扱物件")) {
        ldb::Recordset rs = db.openRecordset(table, ldb::RecordsetKind::Dynaset);
        rs.addNew();
        rs[u"物件番号"] = no;
        rs[u"種別"] = kind;
        for (auto it = columns.begin(); it != columns.end(); ++it)
            rs[it.key()] = it.value();
        rs.update();
        rs.close();
    }
    // Fills a code up to 12 places: "001" becomes "001000000000".
    static QString code(const QString& ones) { return ones + QString(12 - ones.size(), QLatin1Char('0')); }
    // An evaluator whose kinds all use the given item code.
    static cEvaluation evaluator(const QString& itemCode, std::int16_t roomPoint = 2) {
        cEvaluation e;
        e.setEvaluationItemCode({itemCode, itemCode, itemCode});
        e.setRoomPoint(roomPoint);
        e.setOutputMode(true);
        return e;
    }
    // Scores the stored row, as no recordset is passed, with the break-down flag on.
    double evaluate(cEvaluation& e, qint32 no) { return e.SetEvaluationDetails(no, nullptr, true, db); }

    std::unique_ptr<TempAppFolder> folder;
    ldb::Database db;
    QList<MsgBox::Request> boxes;
};
