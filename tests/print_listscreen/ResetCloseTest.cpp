// The search reset and the closing of the list printing screen: which search files go,
// which layouts and settings are written, and that the window always goes.
#include "ListScreenFixture.h"

#include <QDir>
#include <QSignalSpy>

#include "core/shellkt/mShellKt_db.h"
#include "platform/ini/IniFile.h"
#include "print/listscreen/PrintWorkTables.h"
#include "property/search/fEstSrchEx.h"
#include "support/SearchFiles.h"

namespace {

class ResetClose : public ListScreenFixture {
protected:
    void touch(const QString& relative) {
        QFile f(folder.path(relative));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.close();
    }
    bool exists(const QString& relative) const { return QFile::exists(folder.path(relative)); }
    QString readIni(const QString& relative, const QString& section, const QString& key) {
        return IniFile::readString(folder.path(relative), section, key);
    }
};

TEST_F(ResetClose, ResetClearsTheSearchOfTheListShownAndItsSearchFile) {
    for (int no : {101, 102, 103})
        addProperty(no, 0, 50000.0 + 10000 * (no - 100));
    addCustomer(1, QStringLiteral("ヤマダ"));
    addCustomer(2, QStringLiteral("アオキ"));
    fEstPrnt* w = open(0);
    const QString custItems = QStringLiteral("system\\ta-roCustSrchItems.ini");

    // property list: the window's search file goes, the marker stays
    w->SQLBuilder()->setWhereParts(QStringLiteral("賃料>=70000"));
    w->DBQuery_Search(w->SQLBuilder()->Build(true, false, QString()));
    ASSERT_EQ(ctl<QLabel>(w, QStringLiteral("pnlCount"))->text(), QStringLiteral("2件"));
    const QString items = AppEnv::nativePath(w->SearchItemsFile());
    SettingsFile(w->SearchItemsFile()).write(QStringLiteral("Items"), QStringLiteral("a"), QStringLiteral("1"));
    w->setLayoutMarker(QStringLiteral("1"));
    ctl<QPushButton>(w, QStringLiteral("pbReset"))->click();
    EXPECT_EQ(ctl<QLabel>(w, QStringLiteral("pnlCount"))->text(), QStringLiteral("3件"));
    EXPECT_EQ(marks(), QStringList(3, kOn));
    EXPECT_FALSE(QFile::exists(items));
    EXPECT_EQ(w->LayoutMarker(), QStringLiteral("1"));
    w->setLayoutMarker(QString());

    // sent list: no file deleted
    press(w, QStringLiteral("OptPrint(4)"));
    touch(custItems);
    ctl<QPushButton>(w, QStringLiteral("pbReset"))->click();
    EXPECT_TRUE(exists(custItems));

    // customer list with the alignment marker: the alignments are written, then the marker goes
    press(w, QStringLiteral("OptPrint(3)"));
    CustListQuery.Sql += QStringLiteral(" AND 顧客番号=1");
    w->setLayoutMarker(QStringLiteral("2"));
    ctl<QPushButton>(w, QStringLiteral("pbReset"))->click();
    EXPECT_EQ(ctl<QLabel>(w, QStringLiteral("pnlCount"))->text(), QStringLiteral("2人"));
    EXPECT_EQ(marks(), QStringList(2, kOn));
    EXPECT_FALSE(exists(custItems));
    EXPECT_FALSE(readIni(QStringLiteral("system\\ta-roSysColC.ini"), QStringLiteral("Cust"), QStringLiteral("氏名Align")).isEmpty());
    EXPECT_TRUE(w->LayoutMarker().isEmpty());
    EXPECT_TRUE(messages.isEmpty()) << messages.join(u'|').toStdString();
}

// 検索ﾘｾｯﾄ on a property list and a change of the kind start the next search empty:
// the window's items file and the user's quick-search grid file both go.
TEST_F(ResetClose, AResetOrAKindChangeRemovesTheQuickSearchGridFileToo) {
    addProperty(101, 0, 50000.0);
    fEstPrnt* w = open(0);
    const QString items = AppEnv::nativePath(w->SearchItemsFile());
    const QString grid = AppEnv::nativePath(fEstSrchEx::SearchGridFile());
    int kind = 0;
    const std::vector<std::pair<const char*, std::function<void()>>> cases = {
        {"reset", [&] { QTest::mouseClick(ctl<QPushButton>(w, QStringLiteral("pbReset")), Qt::LeftButton); }},
        {"kind", [&] { ctl<VbComboBox>(w, QStringLiteral("cobSyubetu"))->setListIndex(++kind); }},
    };
    expectEachRemovesSearchFiles({items, grid}, cases);
}

TEST_F(ResetClose, ClosingWritesWhatTheScreenKeepsAndDropsItsKeyTables) {
    addProperty(101, 0, 50000);
    CustListQuery.SortItem = QStringLiteral("顧客番号");
    CustListQuery.SortMode = QStringLiteral("DESC");
    fEstPrnt* w = open(0);
    w->CsvOutFolder = QStringLiteral("C:\\出力");
    w->SortSettings[1].Items = QStringLiteral("賃料,物件番号");
    const QString table = PrintWorkTables::Make(db, w->WorkTable(), {{101, 0, 0}});
    ASSERT_TRUE(db.tempTableNames().contains(table));
    touch(QStringLiteral("system\\ta-roCustSrchItems.ini"));
    EXPECT_NE(CustListQuery.SortMode, QStringLiteral("DESC"));  // the screen's own customer sort meanwhile
    w->showMinimized();
    QSignalSpy gone(w, &QObject::destroyed);
    ctl<QPushButton>(w, QStringLiteral("pbClose"))->click();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(gone.count(), 1);
    EXPECT_EQ(readIni(QStringLiteral("system\\SysDat.ini"), QStringLiteral("CsvOutPutFolder"), QStringLiteral("CsvOutFld")),
              QStringLiteral("C:\\出力"));
    EXPECT_EQ(readIni(QStringLiteral("system\\SysCfg.ini"), QStringLiteral("Option"), QStringLiteral("EstPrintSortItem1")),
              QStringLiteral("賃料,物件番号"));
    EXPECT_FALSE(db.tempTableNames().contains(table));
    EXPECT_EQ(CustListQuery.SortItem, QStringLiteral("顧客番号"));
    EXPECT_EQ(CustListQuery.SortMode, QStringLiteral("DESC"));
    EXPECT_FALSE(exists(QStringLiteral("system\\ta-roCustSrchItems.ini")));
    // without a changed layout no layout file is written
    EXPECT_FALSE(exists(QStringLiteral("system\\ta-roSysGridB0.ini")));
    // minimised: only the state is kept
    EXPECT_EQ(WindowStateTable[fEstPrnt::kWindowEntry].State, 1);
}

TEST_F(ResetClose, AChangedPropertyLayoutIsWrittenAndAnUnwritableSettingsFileStillLetsTheWindowGo) {
    addProperty(101, 0, 50000);
    fEstPrnt* w = open(0);
    w->setLayoutMarker(QStringLiteral("1"));
    // a settings file that cannot be written: its path is a folder now
    const QString cfg = folder.path(QStringLiteral("system\\SysCfg.ini"));
    QFile::remove(cfg);
    ASSERT_TRUE(QDir().mkpath(cfg));
    QSignalSpy gone(w, &QObject::destroyed);
    w->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QDir(cfg).removeRecursively();
    EXPECT_EQ(gone.count(), 1);
    EXPECT_EQ(fEstPrnt::instance(), nullptr);

    fEstPrnt* again = open(0);
    again->setLayoutMarker(QStringLiteral("1"));
    again->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(exists(QStringLiteral("system\\ta-roSysGridB0.ini")));
}

} // namespace
