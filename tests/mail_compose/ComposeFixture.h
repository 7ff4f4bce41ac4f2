#pragma once
// An installation for the address book: the main database of the base set and of set
// 1 (selected), a store context that knows both, helpers to write customers, agents and
// saved customer searches, and to read a grid's rows.

#include <gtest/gtest.h>

#include <QItemSelectionModel>

#include "core/accounts/cStoreContext.h"
#include "core/shellkt/mShellKt_db.h"
#include "platform/db/Database.h"
#include "platform/ini/IniFile.h"
#include "platform/os/AppEnv.h"
#include "support/TempAppFolder.h"
#include "ui/grid/FlexGrid.h"

inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

class ComposeFixture : public ::testing::Test {
protected:
    class OneSetStore : public cStoreContext {
    public:
        int DataSetCount() const override { return 1; }
    };

    void SetUp() override {
        AppEnv::setUserName(QStringLiteral("office01"));
        setStoreContext(&store);
        mShellKt::PrepareDatabases({QString(), QStringLiteral("1")});
        store.setSelectNumber(QStringLiteral("1"));
        mShellKt::OpenMainDatabase(db);
    }
    void TearDown() override {
        db.close();
        setStoreContext(nullptr);
        AppEnv::setUserName(QString());
        IniFile::clearCache();
    }

    // A customer of set 1; every address given is flagged for sending unless unflagged.
    void customer(int no, const QString& name, const QString& kana, const QList<std::pair<QString, QString>>& addresses,
                  const QString& company = QString(), const QStringList& unflagged = {}) {
        static const QHash<QString, QString> flags = {
            {QStringLiteral("Email"), QStringLiteral("Email送信")},     {QStringLiteral("Email2"), QStringLiteral("Email送信2")},
            {QStringLiteral("Email3"), QStringLiteral("Email送信3")},   {QStringLiteral("携帯Email"), QStringLiteral("携帯送信")},
            {QStringLiteral("携帯Email2"), QStringLiteral("携帯送信2")}, {QStringLiteral("携帯Email3"), QStringLiteral("携帯送信3")}};
        QString columns = QStringLiteral("顧客番号, 氏名, 氏名フリガナ, 会社_学校名");
        QString marks = QStringLiteral("?,?,?,?");
        QVariantList values{no, name, kana, company};
        for (const auto& [column, address] : addresses) {
            columns += QStringLiteral(", [%1], [%2]").arg(column, flags.value(column));
            marks += QStringLiteral(",?,?");
            values << address << (unflagged.contains(column) ? 0 : -1);
        }
        db.execute(QStringLiteral("INSERT INTO 顧客マスタ1 (%1) VALUES (%2)").arg(columns, marks), values);
    }
    void agent(int no, const QString& name, const QString& office, const QString& home, int kind = 0) {
        db.execute(QStringLiteral("INSERT INTO 業者マスタ (業者No, 業者名, 業者Email, 自宅Email, 業者種別) VALUES (?,?,?,?,?)"),
                   {no, name, office, home, kind});
    }
    void savedSearch(int no, const QString& title, const QString& sql) {
        db.execute(QStringLiteral("INSERT INTO 検索条件マスタ1 (番号, タイトル, 検索SQL, 物件モード) VALUES (?,?,?,0)"),
                   {no, title, sql});
    }

    // Rows of a grid as "名前|Email|フラグ|顧客番号" (headings as "#名前").
    static QStringList rows(const FlexGrid& g) {
        QStringList out;
        for (int r = 1; r < g.Rows(); ++r)
            out << (g.IsSubtotal(r) ? QStringLiteral("#") + g.TextMatrix(r, g.ColIndex(QStringLiteral("名前")))
                                    : QStringList{g.TextMatrix(r, g.ColIndex(QStringLiteral("名前"))),
                                                  g.TextMatrix(r, g.ColIndex(QStringLiteral("Email"))),
                                                  g.TextMatrix(r, g.ColIndex(QStringLiteral("フラグ"))),
                                                  g.TextMatrix(r, g.ColIndex(QStringLiteral("顧客番号")))}
                                          .join(u'|'));
        return out;
    }
    // Selects the given rows, list-box style, the first one current.
    static void select(FlexGrid& g, const QList<int>& rowsToSelect) {
        g.clearSelection();
        if (rowsToSelect.isEmpty())
            return;
        g.Select(rowsToSelect.first(), 1);
        for (int r : rowsToSelect)
            g.selectionModel()->select(g.model()->index(r - 1, 1),
                                       QItemSelectionModel::Select | QItemSelectionModel::Rows);
    }
    // The first row whose "名前" is name (after the given row), -1 when none.
    static int rowOf(const FlexGrid& g, const QString& name, int after = 0) {
        for (int r = after + 1; r < g.Rows(); ++r)
            if (g.TextMatrix(r, 1) == name)
                return r;
        return -1;
    }

    TempAppFolder folder;
    OneSetStore store;
    ldb::Database db;
};
