/*
 * Runs the customer search window against a temporary application folder and a prepared database,
 * so a test can drive it like a user and read back the result. A test adds rows with addCustomer,
 * opens the window for a CallerStub through the window registry, works the controls by name, then
 * checks the stub, the recorded message boxes or the rows of a query. SetUp changes process-wide
 * state (store context, clock, settings, shared list query, message handler, window factories) and
 * TearDown puts it back, so a subclass with its own SetUp has to call this one first.
 */
#pragma once
// The customer search window over an installation with data sets "" and 2: scripted
// message boxes (recorded as "prompt|title", answered OK), the clock fixed at
// 2024/06/14 10:00, callers stood in for by named stub windows that record the
// hand-over.

#include <gtest/gtest.h>

#include <QApplication>
#include <QCloseEvent>
#include <QWindow>
#include <QtTest/qtestspontaneevent.h>
#include <QDir>
#include <QFile>
#include <QPointer>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QWidget>

#include "core/accounts/cStoreContext.h"
#include "core/config/ConfigSetting.h"
#include "core/config/SettingsFile.h"
#include "core/config/SettingsPaths.h"
#include "core/shellkt/CustList.h"
#include "core/shellkt/CustomerWindows.h"
#include "core/shellkt/StoreTables.h"
#include "core/shellkt/mShellKt_db.h"
#include "customer/search/fCustSrch.h"
#include "platform/controls/VbCheckBox.h"
#include "platform/controls/VbComboBox.h"
#include "platform/controls/VbTextBox.h"
#include "platform/dialogs/MessageService.h"
#include "platform/ini/IniFile.h"
#include "platform/os/AppEnv.h"
#include "platform/vb/Clock.h"
#include "support/QueryRows.h"
#include "support/TempAppFolder.h"
#include "support/TopLevelWindows.h"
#include "ui/WindowRegistry.h"
#include "ui/grid/FlexGrid.h"

// Google Test finds this overload by argument type, so a failed comparison prints the text itself
// in quotes. It has to stay in the namespace of QString to be found.
inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

// A calling window: its objectName is the caller name; it records what it was handed.
class CallerStub : public QWidget, public ICustSrchOwner {
public:
    explicit CallerStub(const QString& name) { setObjectName(name); }
    // Copies the shared list query at the moment of the hand-over, because TearDown resets it. The
    // dialog's own answers are read through ICustSrchDialog; if the cast fails, loaded, using_,
    // marked and kinds keep their earlier values while returns still counts the call.
    void CustSrchReturn(QWidget* dialog) override {
        ++returns;
        sharedSql = CustListQuery.Sql;
        sharedSort = CustListQuery.SortItem + u' ' + CustListQuery.SortMode;
        if (auto* d = dynamic_cast<ICustSrchDialog*>(dialog)) {
            loaded = d->IsLoaded();
            using_ = d->UsingQuery();
            marked = d->MarkedCustNos();
            kinds = d->CustSyuType();
        }
    }
    int returns = 0;
    bool loaded = false;
    QString sharedSql, sharedSort, using_;
    QList<qint32> marked;
    QList<int> kinds;
};

class CustSrchFixture : public ::testing::Test {
protected:
    class Context : public cStoreContext {
    public:
        QString AddCaptionInfo(const QString& c) const override { return c; }
    };

    void SetUp() override {
        QDir().mkpath(folder.path(QStringLiteral("system")));
        menu.setObjectName(QStringLiteral("fMainMnu"));
        setStoreContext(&store);
        Clock::setFixed(QDateTime(QDate(2024, 6, 14), QTime(10, 0)));
        ConfigSetting.CCodeMode = 0;
        ConfigSetting.OutlookMode = 0;
        CustListQuery = {QStringLiteral("SELECT * FROM 顧客マスタ WHERE 顧客種別=0"), QStringLiteral("ASC"),
                         QStringLiteral("氏名フリガナ,顧客番号")};
        mShellKt::PrepareDatabases({QString(), QStringLiteral("2")});
        mShellKt::OpenMainDatabase(db);
        // The handler captures this fixture, so TearDown has to remove it before the object is
        // destroyed.
        MsgBox::setHandler([this](const MsgBox::Request& r) {
            boxes << r.prompt + u'|' + r.title;
            return int(MsgBox::vbOK);
        });
        fCustSrch::registerWindow();
    }
    void TearDown() override {
        // The list holds QPointers because unloading one window may destroy another; a pointer
        // that has become null is skipped.
        for (const QPointer<fCustSrch>& w : TestWindows::topLevel<fCustSrch>())
            if (w)
                w->Unload();
        QApplication::processEvents();
        // processEvents leaves deleteLater requests pending here, so they are sent explicitly. The
        // windows are then gone before the database and the store context they may use.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        WindowRegistry::unregisterFactory(u"fCustSrch"_qs);
        WindowRegistry::unregisterFactory(u"fCustList"_qs);
        mShellKt::CloseObjects(db);
        MsgBox::setHandler({});
        Clock::setFixed({});
        IniFile::clearCache();
        StoreTables::setSelectNumber(QString());
        setStoreContext(nullptr);
        CustListQuery = {};
    }

    // The extra column names in more begin with a comma, and values needs one entry for each of
    // them: ",a,b" with two values gives six placeholders, matching the four fixed columns plus
    // two. The table name is resolved through StoreTables on each call.
    void addCustomer(int no, int kind, const QString& name, const QString& kana, const QString& more = {},
                     const QVariantList& values = {}) {
        db.execute(QStringLiteral("INSERT INTO ") + StoreTables::name(QStringLiteral("顧客マスタ")) +
                       QStringLiteral(" (顧客番号,顧客種別,氏名,氏名フリガナ") + more + QStringLiteral(") VALUES (?,?,?,?") +
                       QString(QStringLiteral(",?")).repeated(values.size()) + u')',
                   QVariantList{no, kind, name, kana} + values);
    }
    // Opens the search for the caller (nullptr: the main menu stand-in).
    fCustSrch* open(QWidget* owner, fCustSrchRequest r = {}) {
        // The owner argument replaces any Owner already in the request. A failed open is recorded
        // without stopping the test, and the result may then be null.
        r.Owner = owner;
        QWidget* w = nullptr;
        EXPECT_TRUE(WindowRegistry::open(FeatureRequest{.menu = &menu}, r, w));
        return qobject_cast<fCustSrch*>(w);
    }
    QString sysFile(const QString& name) const { return AppEnv::nativePath(SettingsPaths::systemFile(name)); }
    QString userItems() const { return sysFile(WindowsUserName() + u"CustSrchItems.ini"_qs); }
    // One line of [Items] in a condition file under system\.
    void writeItem(const QString& name, const QString& key, const QString& value) {
        QDir().mkpath(QFileInfo(sysFile(name)).absolutePath());
        SettingsFile(SettingsPaths::systemFile(name)).write(QStringLiteral("Items"), key, value);
        // Drops cached settings so that the next read sees the value just written.
        IniFile::clearCache();
    }
    static QStringList column(FlexGrid* grid, const QString& key) {
        QStringList out;
        // Row 0 is the heading and is left out. An unknown key yields one empty string per row, so
        // the list still has the grid's row count.
        const int c = grid->ColIndex(key);
        for (int r = 1; r < grid->Rows(); ++r)
            out << (c >= 0 ? grid->DisplayText(r, c) : QString());
        return out;
    }
    static void click(fCustSrch* w, const QString& name) { w->ctl<QPushButton>(name)->click(); }
    // The title bar's close box: the window system's close event to the window.
    static void closeBox(QWidget* w) {
        QCloseEvent box;
        QSpontaneKeyEvent::setSpontaneous(&box);
        // The call goes through QObject because QWindow::event is protected. windowHandle() is
        // null until the native window exists, so the window must have been shown or created
        // first.
        static_cast<QObject*>(w->windowHandle())->event(&box);
    }
    // A check box by name, element i of an array (-1: not an array).
    static void tick(fCustSrch* w, const QString& name, int i, int v) {
        (i < 0 ? w->ctl<VbCheckBox>(name) : w->ctl<VbCheckBox>(name, i))->setValue(v);
    }
    static void text(fCustSrch* w, const QString& name, const QString& t) {
        if (auto* c = w->ctl<VbComboBox>(name))
            c->setText(t);
        else
            w->ctl<VbTextBox>(name)->setText(t);
    }
    // The text without the box's change handlers (its strips), as a value the statement gets.
    static void rawText(fCustSrch* w, const QString& name, const QString& t) {
        if (auto* c = w->ctl<VbComboBox>(name)) {
            // A combo box needs two blockers, since its line edit sends change signals of its own.
            const QSignalBlocker b1(c), b2(c->lineEdit());
            c->setEditText(t);
        } else {
            auto* box = w->ctl<VbTextBox>(name);
            const QSignalBlocker b(box);
            box->setText(t);
        }
    }
    QStringList rows(const QString& sql) { return queryRows(db, sql); }

    // Declared first and therefore destroyed last, after db, store and menu.
    TempAppFolder folder;
    Context store;
    QWidget menu;
    ldb::Database db;
    QStringList boxes;
};
