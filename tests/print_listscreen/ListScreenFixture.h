/*
 * Shared support for tests of the fEstPrnt list window. SetUp puts global state into a known
 * condition and opens the main database; a test then inserts rows, calls open(), and reads the
 * grid back as lists of cell text. Rows go in through the same database object whose handle
 * statementsDuring() traces. marks() and column() work on the grid remembered by the last open(),
 * so that call has to come first.
 */
#pragma once
// A small installation with the main database, the login name "ta-ro", the configuration
// and the screen's placement at their defaults and message boxes answered with `answer`
// while their prompts and titles are recorded; rows are added by the helpers. Tear-down
// closes every window left open.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QFile>
#include <QFrame>
#include <QHeaderView>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>
#include <QTest>
#include <algorithm>

#include <sqlite3.h>

#include "support/ProgressWatch.h"
#include "core/config/ConfigSetting.h"
#include "core/config/WindowPlacement.h"
#include "core/dialogs/dProgressBox.h"
#include "core/shellkt/CustList.h"
#include "core/shellkt/mShellKt_db.h"
#include "platform/controls/VbComboBox.h"
#include "platform/controls/VbControl.h"
#include "platform/db/Connection.h"
#include "platform/db/Database.h"
#include "platform/db/DataSource.h"
#include "platform/dialogs/MessageService.h"
#include "core/config/SettingsFile.h"
#include "platform/os/AppEnv.h"
#include "platform/registry/RegistryStore.h"
#include "customer/search/fCustSrch.h"
#include "platform/controls/VbTextBox.h"
#include "print/listscreen/fEstPrnt.h"
#include "property/search/cSQLEstBuilder.h"
#include "support/TempAppFolder.h"
#include "support/TopLevelWindows.h"
#include "ui/grid/FlexGrid.h"


namespace {

const QString kOn = QStringLiteral("■");
const QString kOff = QStringLiteral("□");

// SQLite calls this as each traced statement starts, with the SQL text in the last argument.
// Parameters appear as placeholders there, so matching relies on table names, and a statement
// naming both tables counts once.
int traceStatement(unsigned, void* counter, void*, void* text) {
    const QString sql = QString::fromUtf8(static_cast<const char*>(text));
    if (sql.contains(QStringLiteral("T_取扱物件")) || sql.contains(QStringLiteral("T_不要物件")))
        ++*static_cast<int*>(counter);
    return 0;
}

// 1, 2, ... n
inline QList<int> upTo(int n) {
    QList<int> out;
    // Zero or a negative n gives an empty list.
    for (int i = 1; i <= n; ++i)
        out << i;
    return out;
}

// GoogleTest builds a new fixture object for each test, so messages, titles, answer and grid start
// fresh; the globals outlive it and are reset by hand.
class ListScreenFixture : public ::testing::Test {
protected:
    void SetUp() override {
        AppEnv::setUserName(QStringLiteral("ta-ro"));
        // The copy has to be taken before the reset below, since TearDown puts it back.
        savedConfig = ConfigSetting;
        ConfigSetting = ConfigSettingType{};
        WindowStateTable[fEstPrnt::kWindowEntry] = WindowPlacement{};
        CustListQuery = {};
        mShellKt::PrepareDatabases();
        mShellKt::OpenMainDatabase(db);
        MsgBox::setHandler([this](const MsgBox::Request& r) {
            messages << r.prompt;
            titles << r.title;
            return answer;
        });
    }
    void TearDown() override {
        // Windows go first, while the database is still open and the message handler is still
        // installed.
        TestWindows::deleteOwnerless();
        mShellKt::CloseObjects(db);
        // The handler captures this fixture, so it must not outlive it.
        MsgBox::setHandler({});
        ConfigSetting = savedConfig;
        AppEnv::setUserName(QString());
    }

    void addProperty(qint64 no, int kind, double rent, const QVariant& hp = -1, const QVariant& option = 0,
                     const QString& table = QStringLiteral("T_取扱物件"), int cls = 0) {
        // The table name is joined into the text because SQL cannot bind an identifier; the values
        // are bound. Line and station numbers derive from no: 7 gives 1 and 2, and the pair
        // repeats every 15 numbers.
        db.execute(QStringLiteral("INSERT INTO ") + table
                       + QStringLiteral(" (物件番号,物件分類,種別,物件名,賃料,沿線番号,駅番号,HP公開,公開オプション) VALUES (?,?,?,?,?,?,?,?,?)"),
                   {no, cls, kind, QStringLiteral("物件") + QString::number(no), rent, int(no % 3), int(no % 5), hp, option});
    }
    void addCustomer(qint64 no, const QString& kana) {
        db.execute(QStringLiteral("INSERT INTO 顧客マスタ (顧客番号,氏名,氏名フリガナ,顧客種別) VALUES (?,?,?,0)"),
                   {no, QStringLiteral("顧客") + QString::number(no), kana});
    }
    void writeIni(const QString& file, const QString& section, const QString& key, const QString& value) {
        SettingsFile(AppFolder() + QStringLiteral("system\\") + file).write(section, key, value);
    }

    fEstPrnt* open(int kind) {
        // A second open() redirects marks() and column() to the newer window.
        fEstPrnt* w = fEstPrnt::Open(kind);
        grid = w->listGrid();
        return w;
    }
    template <class T = QWidget>
    T* ctl(fEstPrnt* w, const QString& name) {
        // A wrong name or type records a failure but does not stop the test, and null is returned.
        T* c = w->findChild<T*>(name);
        EXPECT_NE(c, nullptr) << name.toStdString();
        return c;
    }
    // setChecked emits no clicked signal, and does nothing if the button is already checked or not
    // checkable.
    void press(fEstPrnt* w, const QString& name) { ctl<QPushButton>(w, name)->setChecked(true); }
    QStringList marks() const {
        QStringList out;
        const int c = grid->ColIndex(QStringLiteral("選択"));
        // Row 0 is skipped, so entry 0 of the result is grid row 1.
        for (int r = 1; r < grid->Rows(); ++r)
            out << grid->TextMatrix(r, c);
        return out;
    }
    QStringList column(const QString& key) const {
        QStringList out;
        const int c = grid->ColIndex(key);
        for (int r = 1; r < grid->Rows(); ++r)
            out << grid->TextMatrix(r, c);
        return out;
    }
    // Property-table statements run on the main file's handle while f runs.
    template <class F>
    int statementsDuring(F f) {
        int count = 0;
        sqlite3* h = db.connection()->handle();
        sqlite3_trace_v2(h, SQLITE_TRACE_STMT, traceStatement, &count);
        f();
        // Tracing must end before count goes out of scope, as SQLite holds its address.
        sqlite3_trace_v2(h, 0, nullptr, nullptr);
        return count;
    }

    // Declared before db, so it is built first and destroyed after it.
    TempAppFolder folder;
    ldb::Database db;
    ConfigSettingType savedConfig;
    QStringList messages, titles;
    // Read when a box is raised, so a test may change it between boxes.
    int answer = MsgBox::vbOK;
    FlexGrid* grid = nullptr;
};

} // namespace
