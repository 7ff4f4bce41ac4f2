/*
 * Gives each test a temporary application folder with its own database, and swaps the global store
 * context, settings, clock and message boxes for scripted ones that TearDown undoes. A test first
 * adds its own rows, then calls open(), because the lookup helpers use window without checking it.
 * After that the helpers work the window as a user would: pick a tree node, choose combo entries,
 * set the period. Prompts and titles collect in lists while replies come from a queue, so no
 * message box waits for a person.
 */
#pragma once
// The analysis window over an installation with the main database: a store whose user
// may use the window, a fixed clock, scripted message boxes and a few master rows
// (two lines with stations, floor plans, types, visit reasons).

#include <QApplication>
#include <QDateEdit>
#include <QDir>
#include <QTest>
#include <QTreeWidget>
#include <gtest/gtest.h>

#include "analysis/fAnalysis.h"
#include "core/accounts/cStoreContext.h"
#include "core/config/ConfigSetting.h"
#include "core/shellkt/mShellKt_db.h"
#include "platform/controls/VbComboBox.h"
#include "platform/db/Database.h"
#include "platform/dialogs/FileChooser.h"
#include "platform/dialogs/MessageService.h"
#include "platform/vb/Clock.h"
#include "support/QueryRows.h"
#include "support/TempAppFolder.h"
#include "ui/grid/FlexGrid.h"

// Rights are read from a plain flag, so a test can withdraw them while the window is open.
// Captions come back unchanged.
class AnalysisStore : public cStoreContext {
public:
    bool access = true;
    bool CheckFormAccessAuthority() const override { return access; }
    QString AddCaptionInfo(const QString& c) const override { return c; }
};

class AnalysisFixture : public ::testing::Test {
protected:
    void SetUp() override {
        QDir().mkpath(app.path(QStringLiteral("system")));
        QDir().mkpath(app.path(QStringLiteral("Output")));
        mShellKt::PrepareDatabases();
        mShellKt::OpenMainDatabase(db);
        setStoreContext(&store);
        // ConfigSetting is global and is copied whole, so TearDown also restores fields that a
        // test changes itself.
        saved = ConfigSetting;
        ConfigSetting.TrainNm = QStringLiteral("沿線");
        ConfigSetting.StationNm = QStringLiteral("駅");
        ConfigSetting.WalkMode = 0;
        Clock::setFixed(QDateTime(QDate(2024, 3, 15), QTime(10, 0)));
        // Replies are used up in order. With an empty queue a box answers vbOK, so a test must
        // queue vbCancel to decline.
        MsgBox::setHandler([this](const MsgBox::Request& r) {
            messages << r.prompt;
            titles << r.title;
            return answers.isEmpty() ? int(MsgBox::vbOK) : answers.takeFirst();
        });
        exec(QStringLiteral("INSERT INTO 沿線マスタ (沿線番号, 沿線名, 表示順位) VALUES (1, '山手線', 1)"));
        exec(QStringLiteral("INSERT INTO 沿線マスタ (沿線番号, 沿線名, 表示順位) VALUES (2, '中央線', 2)"));
        exec(QStringLiteral("INSERT INTO 駅名マスタ (沿線番号, 駅番号, 駅名, 表示順位) VALUES (1, 1, '品川', 1)"));
        exec(QStringLiteral("INSERT INTO 駅名マスタ (沿線番号, 駅番号, 駅名, 表示順位) VALUES (1, 2, '渋谷', 2)"));
        exec(QStringLiteral("INSERT INTO 駅名マスタ (沿線番号, 駅番号, 駅名, 表示順位) VALUES (2, 1, '新宿', 1)"));
        // Our own small masters in place of the shipped rows.
        exec(QStringLiteral("DELETE FROM B_間取マスタ"));
        // One table holds several lists told apart by 切替フラグ. Lists 4, 6 and 17 are refilled below;
        // 2, 3 and 22 stay empty.
        exec(QStringLiteral("DELETE FROM ランクマスタ WHERE 切替フラグ IN (2, 3, 4, 6, 17, 22)"));
        exec(QStringLiteral("INSERT INTO B_間取マスタ (間取番号, 間取, 表示順) VALUES (1, 'K', 1)"));
        exec(QStringLiteral("INSERT INTO B_間取マスタ (間取番号, 間取, 表示順) VALUES (2, 'DK', 2)"));
        rank(6, 1, "マンション");
        rank(6, 2, "アパート");
        rank(17, 1, "店舗");
        rank(4, 1, "紹介");
        rank(4, 2, "看板");
    }
    void TearDown() override {
        // The window goes first, while the store, settings and database it works with still exist.
        // A test that never opened it deletes null, which does nothing.
        delete window;
        MsgBox::setHandler({});
        FileChooser::setSaveHandler({});
        Clock::setFixed(QDateTime());
        setStoreContext(nullptr);
        ConfigSetting = saved;
        db.close();
    }
    void exec(const QString& sql, const QVariantList& params = {}) { db.execute(sql, params); }
    void rank(int list, int no, const char* name) {
        exec(QStringLiteral("INSERT INTO ランクマスタ (切替フラグ, 番号, ランク名称, 表示順位) VALUES (?, ?, ?, ?)"),
             {list, no, QString::fromUtf8(name), no});
    }
    fAnalysis& open() {
        window = new fAnalysis;
        // TearDown deletes the window, so closing it must not; otherwise it would be deleted
        // twice.
        window->setAttribute(Qt::WA_DeleteOnClose, false);
        window->Form_Load();
        window->show();
        return *window;
    }
    template <class T = QWidget>
    T* ctl(const QString& name) const {
        T* w = window->findChild<T*>(name);
        EXPECT_NE(w, nullptr) << name.toStdString();
        return w;
    }
    VbComboBox* cmb(const QString& name) const { return ctl<VbComboBox>(name); }
    void choose(const QString& name, const QString& text) {
        VbComboBox* c = cmb(name);
        c->setListIndex(c->findText(text));
    }
    void node(const char* text) {
        // Exactly one match is required, so a caption used twice fails. The assertion leaves only
        // this helper; the test itself goes on.
        const auto items = window->findChild<QTreeWidget*>(QStringLiteral("tvAnalysisType"))
                               ->findItems(QString::fromUtf8(text), Qt::MatchExactly | Qt::MatchRecursive);
        ASSERT_EQ(items.size(), 1);
        window->ApplyNode(items[0]);
    }
    void dates(QDate a, QDate b) {
        ctl<QDateEdit>(QStringLiteral("DTPicker1(0)"))->setDate(a);
        ctl<QDateEdit>(QStringLiteral("DTPicker1(1)"))->setDate(b);
    }
    QStringList items(const QString& name) const {
        QStringList out;
        VbComboBox* c = cmb(name);
        for (int i = 0; i < c->listCount(); ++i)
            out << c->list(i);
        return out;
    }

    // Declared first and so destroyed last, after the database object whose file lies in this
    // folder.
    TempAppFolder app;
    AnalysisStore store;
    ldb::Database db;
    fAnalysis* window = nullptr;
    QStringList messages, titles;
    QList<int> answers;
    ConfigSettingType saved;
};
