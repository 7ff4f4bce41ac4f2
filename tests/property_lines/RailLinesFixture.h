#pragma once
// An installation with the main database (the base data set and sets 1 and 2), a store
// whose user may edit lines and stations, a fixed clock, and helpers that fill the line
// and station master and edit a tree the way the editor does.

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

#include "core/accounts/cStoreContext.h"
#include "core/shellkt/mShellKt_db.h"
#include "platform/db/Database.h"
#include "platform/dialogs/MessageService.h"
#include "platform/ini/IniFile.h"
#include "platform/os/AppEnv.h"
#include "platform/vb/AppError.h"
#include "platform/vb/Clock.h"
#include "property/fEstRailEx.h"
#include "support/TempAppFolder.h"
#include "ui/grid/cItemStruct.h"

class RailStore : public cStoreContext {
public:
    int DataSetCount() const override { return 2; }
    bool CheckFormAccessAuthority() const override { return true; }
    bool CheckBukkenOnlyAuthority() const override { return false; }
};

class RailLinesFixture : public ::testing::Test {
protected:
    void SetUp() override {
        mShellKt::PrepareDatabases({QString(), QStringLiteral("1"), QStringLiteral("2")});
        mShellKt::OpenMainDatabase(db);
        setStoreContext(&store);
        Clock::setFixed(QDateTime(QDate(2026, 12, 1), QTime(10, 20, 30)));
        MsgBox::setHandler([](const MsgBox::Request&) { return int(MsgBox::vbOK); });
    }
    void TearDown() override {
        MsgBox::setHandler({});
        Clock::setFixed(QDateTime());
        setStoreContext(nullptr);
        mShellKt::CloseObjects(db);
    }

    void exec(const QString& sql, const QVariantList& params = {}) { db.execute(sql, params); }
    QVariant value(const QString& sql, const QVariantList& params = {}) {
        ldb::Recordset rs = db.openRecordset(sql, ldb::RecordsetKind::Snapshot, 0, params);
        const QVariant v = rs.eof() ? QVariant() : rs.field(0).value();
        rs.close();
        return v;
    }
    qint64 count(const QString& sql, const QVariantList& params = {}) { return value(sql, params).toLongLong(); }

    void setCounter(int next) { exec(QStringLiteral("UPDATE 共通定義マスタ SET 沿線オートNo=?"), {next}); }
    void line(int no, const QString& name, int order, int autoNo = 1) {
        exec(QStringLiteral("INSERT INTO 沿線マスタ (沿線番号, 沿線名, 表示順位, オートNo) VALUES (?,?,?,?)"),
             {no, name, order, autoNo});
    }
    void station(int lineNo, int no, const QString& name, int order) {
        exec(QStringLiteral("INSERT INTO 駅名マスタ (沿線番号, 駅番号, 駅名, 表示順位) VALUES (?,?,?,?)"),
             {lineNo, no, name, order});
    }

    // Reads the masters into after and before, as the settings window does at its load.
    void load() { RailLineSettings::Load(db, after, before); }

    // The editor's edits.
    static std::shared_ptr<cGroupItem> addLine(cItemStruct& tree, const QString& name) {
        cGroupItems& lines = tree.GroupItems();
        const qint32 index = lines.MaxProperty(2) + 1;
        qint32 maxOrder = -1;
        for (const auto& l : lines)
            maxOrder = qMax(maxOrder, l->Order());
        auto l = lines.Add(QString::number(index), name);
        l->setIndex(index);
        l->setNumber(lines.MaxProperty(0) + 1);
        l->setOrder(maxOrder + 1);
        l->setAction(2);
        return l;
    }
    static std::shared_ptr<cSubItem> addStation(cGroupItem& l, const QString& name) {
        cSubItems& stations = l.SubItems();
        const qint32 index = stations.MaxProperty(2) + 1;
        qint32 maxOrder = -1;
        for (const auto& s : stations)
            maxOrder = qMax(maxOrder, s->Order());
        auto s = stations.Add(QString::number(index), name);
        s->setIndex(index);
        s->setNumber(stations.MaxProperty(0) + 1);
        s->setOrder(maxOrder + 1);
        s->setAction(2);
        return s;
    }
    // The stored line of that number in the tree.
    std::shared_ptr<cGroupItem> lineNo(int no) { return after->GroupItems().findItem(2, no); }
    static void deleteItem(const auto& item) { item->setAction(item->Action() | 4); }
    static void rename(const auto& item, const QString& name) {
        item->setName(name);
        item->setAction(item->Action() | 1);
    }
    // Exchanges the display orders of two lines, as the editor's up and down buttons do.
    static void swap(const auto& a, const auto& b) {
        const qint32 o = a->Order();
        a->setOrder(b->Order());
        b->setOrder(o);
        a->setAction(a->Action() | 1);
        b->setAction(b->Action() | 1);
    }

    // A settings file under the data folder with section Items.
    QString writeItems(const QString& relative, const QList<std::pair<QString, QString>>& keys) {
        const QString path = AppEnv::appPath(relative);
        QDir().mkpath(QFileInfo(path).absolutePath());
        for (const auto& [k, v] : keys)
            EXPECT_TRUE(IniFile::writeString(path, u"Items", k, v));
        return path;
    }
    static QString item(const QString& path, const QString& key) {
        return IniFile::value(path, u"Items", key).value_or(QStringLiteral("<missing>"));
    }

    TempAppFolder folder;
    RailStore store;
    ldb::Database db;
    std::unique_ptr<cItemStruct> after, before;
};
