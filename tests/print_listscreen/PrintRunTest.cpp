// The print road of the list printing screen: patterns, report header values, the run
// with its key table and list builders, the extraction table and the title history, with
// the report window's inputs caught by a spy.
#include "ListScreenFixture.h"

#include <QAbstractItemView>
#include <QDateEdit>
#include <QLabel>
#include <QTest>
#include <QTimeEdit>

#include "core/config/SettingsFile.h"
#include "core/config/SettingsPaths.h"
#include "core/shellkt/mShellKt_text.h"
#include "platform/db/Recordset.h"
#include "platform/db/SchemaRegistry.h"
#include "platform/db/Transaction.h"
#include "platform/vb/Clock.h"
#include "print/listscreen/ExtractTable.h"
#include "print/listscreen/PrintWorkTables.h"
#include "print/report/ReportSettings.h"
#include "print/report/fEstRept.h"
#include "property/search/fEstSrchEx.h"
#include "platform/os/AppEnv.h"
#include "support/QueryRows.h"
#include "support/RefusedSettings.h"

namespace {

// Checks the road from the screen's settings and marks to the report, without opening a report
// window. A hook records each ReportCall in calls, and the tests compare type, title, keys and
// table name there. Patterns come from 一覧表マスタ and have to exist before a run can start, so most
// tests add properties and patterns first, then open the screen and press print or preview. The
// clock is fixed because work table names and the guide sheet's appointment are taken from it.
class PrintRun : public ListScreenFixture {
protected:
    void SetUp() override {
        ListScreenFixture::SetUp();
        // The time shows up again in results: the work table name ends in 09:05:07 and the guide
        // sheet starts at 9:05.
        Clock::setFixed(QDateTime(QDate(2016, 6, 14), QTime(9, 5, 7)));
        // Stands in for the report window. It captures this, so it must be removed before the
        // fixture is destroyed.
        fEstRept::setOpenHook([this](const ReportCall& c) {
            calls << c;
            // Written on every call, print or preview alike, so a test can see which of the two
            // takes the placement over.
            ReportWindowPlacement = ReportPlacementType{100, 200, 3000, 4000, 0};  // where the window was left
        });
        // The placement is a global and would otherwise keep the values of an earlier test.
        LastReportPlacement = {};
    }
    void TearDown() override {
        // The hook holds a pointer to this fixture, so it goes first. An invalid QDateTime then
        // releases the fixed clock, and the base class is taken down last, in reverse order of
        // SetUp().
        fEstRept::setOpenHook({});
        Clock::setFixed(QDateTime());
        ListScreenFixture::TearDown();
    }
    // Stores one pattern row. Captions, widths and alignments are comma lists matched to the items
    // by position: "物件番号,賃料" gives "物件番号欄,賃料欄", "20,20" and "左寄せ,左寄せ". A caller that passes its
    // own widths must give one for each item. Kind -1 is used for lists that have no property
    // kind.
    void addPattern(int kubun, int kind, bool b4, int pattern, const QString& name, const QString& items,
                    const QString& widths = {}) {
        QStringList captions, w, places;
        for (const QString& i : items.split(u',')) {
            captions << i + QStringLiteral("欄");
            w << QStringLiteral("20");
            places << QStringLiteral("左寄せ");
        }
        db.execute(QStringLiteral("INSERT INTO 一覧表マスタ (区分,種別,印刷モード,パターン,パターン名,設定項目,設定項目表示名,設定項目幅,設定項目位置) "
                                  "VALUES (?,?,?,?,?,?,?,?,?)"),
                   {kubun, kind, b4, pattern, name, items, captions.join(u','), widths.isEmpty() ? w.join(u',') : widths,
                    places.join(u',')});
    }
    // Properties 1..n of kind 0 in one transaction.
    void addProperties(int n) {
        ldb::Transaction tx(db);
        // The rent is 50000 plus the number, so every property has its own rent and its own name.
        for (int no = 1; no <= n; ++no)
            db.execute(QStringLiteral("INSERT INTO T_取扱物件 (物件番号,物件分類,種別,物件名,賃料,沿線番号,駅番号) VALUES (?,0,0,?,?,1,1)"),
                       {no, QStringLiteral("物件") + QString::number(no), 50000 + no});
        tx.commit();
    }
    // Marks grid rows 1 to upTo and clears the rest, so 0 clears them all. It writes the cells
    // directly and so passes by the click handling and its count label.
    void setMarks(int upTo) {
        const int c = grid->ColIndex(QStringLiteral("選択"));
        for (int r = 1; r < grid->Rows(); ++r)
            grid->setTextMatrix(r, c, r <= upTo ? kOn : kOff);
    }
    VbComboBox* combo(fEstPrnt* w, const char* name) { return ctl<VbComboBox>(w, QString::fromLatin1(name)); }
    // Reads the entries in their order, so comparisons also check the order of the patterns.
    QStringList comboTexts(fEstPrnt* w, const char* name) {
        QStringList out;
        for (int i = 0; i < combo(w, name)->count(); ++i)
            out << combo(w, name)->itemText(i);
        return out;
    }

    // One entry for each report opened, in order. Tests with several runs either count on or clear
    // it between them.
    QList<ReportCall> calls;
};

// The same key does two things on two boxes: on the pages box it opens the list and leaves the
// text alone, on the paper box it moves to the next entry.
TEST_F(PrintRun, DownOpensTheExtractPagesListOnly) {
    addProperties(2);
    fEstPrnt* w = open(0);
    VbComboBox* pages = combo(w, "ComNuki");
    pages->setFocus();
    const QString before = pages->text();
    QTest::keyClick(pages, Qt::Key_Down);
    EXPECT_TRUE(pages->view()->isVisible());
    EXPECT_EQ(pages->text(), before);
    pages->hidePopup();
    // the paper list keeps the plain Down: the next entry
    VbComboBox* paper = combo(w, "CombPaperSize");
    paper->setListIndex(0);
    paper->setFocus();
    QTest::keyClick(paper, Qt::Key_Down);
    EXPECT_EQ(paper->listIndex(), 1);
}

TEST_F(PrintRun, PatternsOfTheListTypePaperAndKind) {
    addProperties(2);
    fEstPrnt* w = open(0);
    // Without a stored pattern the box still shows a placeholder entry, but loading it fails with
    // a message.
    EXPECT_EQ(comboTexts(w, "CombPattern"), QStringList{QStringLiteral("デフォルト")});
    EXPECT_FALSE(w->LoadPrintPattern());
    EXPECT_EQ(messages.value(0), QStringLiteral("印刷設定が見つかりません。"));
    EXPECT_EQ(titles.value(0), QStringLiteral("印刷設定読み込みエラー"));

    // The first four arguments are list type, kind, Ｂ４ paper and pattern number. The widths
    // differ, so a later check can tell whether each one stays with its item.
    addPattern(0, 0, false, 0, QStringLiteral("標準"), QStringLiteral("物件番号,バス,徒歩,賃料"), QStringLiteral("20,10,10,30"));
    addPattern(0, 0, false, 1, QStringLiteral("徒歩だけ"), QStringLiteral("バス,徒歩2,距離3"));
    // Kind 1, so it must not appear among the patterns of kind 0 below.
    addPattern(0, 1, false, 2, QStringLiteral("事業用"), QStringLiteral("物件番号"));
    addPattern(3, -1, false, 0, QStringLiteral("顧客"), QStringLiteral("顧客番号,氏名"));
    w->FillPatternCombo(0, 0, 0, 3);  // index 3 with two patterns: entry 0
    EXPECT_EQ(comboTexts(w, "CombPattern"), (QStringList{QStringLiteral("標準"), QStringLiteral("徒歩だけ")}));
    EXPECT_EQ(combo(w, "CombPattern")->listIndex(), 0);
    // In this mode the bus and walk items are left out of the print.
    ConfigSetting.WalkMode = 1;
    ASSERT_TRUE(w->LoadPrintPattern());
    ASSERT_EQ(ListPrintItems.size(), 2);
    EXPECT_EQ(ListPrintItems[0].ItemName, QStringLiteral("物件番号"));
    EXPECT_EQ(ListPrintItems[1].ItemName, QStringLiteral("賃料"));
    EXPECT_EQ(ListPrintItems[1].DisplayName, QStringLiteral("賃料欄"));
    // 30 is the fourth width. When バス and 徒歩 drop out, their widths must go with them; otherwise
    // 賃料 would get the 10 in second place.
    EXPECT_EQ(ListPrintItems[1].Width, QStringLiteral("30"));
    EXPECT_EQ(ListPrintItems[1].Align, QStringLiteral("左寄せ"));
    EXPECT_FALSE(ListPrintMode);
    combo(w, "CombPattern")->setListIndex(1);
    messages.clear();
    // All items of this pattern belong to the bus and walk group, so nothing is left to print and
    // the load has to fail.
    EXPECT_FALSE(w->LoadPrintPattern());
    EXPECT_EQ(messages, QStringList{QStringLiteral("印刷項目が１つも設定されていません。")});
    // a customer pattern whatever the kind box shows
    press(w, QStringLiteral("OptPrint(3)"));
    combo(w, "cobSyubetu")->setListIndex(2);
    // Kind 2 is asked for, but customer patterns are stored with kind -1 and are found regardless.
    w->FillPatternCombo(3, 0, 2, 0);
    EXPECT_EQ(comboTexts(w, "CombPattern"), QStringList{QStringLiteral("顧客")});
    EXPECT_TRUE(w->LoadPrintPattern());
    EXPECT_EQ(ListPrintItems.size(), 2);
}

TEST_F(PrintRun, ASearchInAnotherKindBringsThatKindsPatterns) {
    addProperties(2);
    // One item here and two in the business pattern: the number of loaded items later tells which
    // pattern was used.
    addPattern(0, 0, false, 0, QStringLiteral("居住用"), QStringLiteral("物件番号"));
    addPattern(0, 1, false, 0, QStringLiteral("事業用"), QStringLiteral("物件番号,賃料"));
    fEstPrnt* w = open(0);
    ASSERT_EQ(comboTexts(w, "CombPattern"), QStringList{QStringLiteral("居住用")});
    ctl<QPushButton>(w, QStringLiteral("pbKensaku"))->click();
    fEstSrchEx* search = fEstSrchEx::loaded();
    ASSERT_NE(search, nullptr);
    // The kind is changed in the search window, not on the screen, so the screen learns of it only
    // when the search closes.
    search->cob(QStringLiteral("cmbSyubetsu"))->setListIndex(1);
    ASSERT_EQ(search->Syubetu(), 1);
    search->findChild<QPushButton*>(QStringLiteral("pbClose"))->click();
    // Lets events queued by the close run before the screen is read.
    QApplication::processEvents();
    EXPECT_EQ(w->Syubetu(), 1);
    EXPECT_EQ(combo(w, "cobSyubetu")->listIndex(), 1);
    EXPECT_EQ(comboTexts(w, "CombPattern"), QStringList{QStringLiteral("事業用")});
    ASSERT_TRUE(w->LoadPrintPattern());
    EXPECT_EQ(ListPrintItems.size(), 2) << "the business pattern is the one printed";
}

// The property search reads the screen's sort from the settings file: a file that
// refuses it is told, the search does not open and the screen keeps its list and marks;
// once the file takes it, the search opens on the sort the screen holds.
TEST_F(PrintRun, ASearchOnASettingsFileThatRefusesTheSortIsToldAndDoesNotOpen) {
    addProperties(3);
    fEstPrnt* w = open(0);
    // The sort is set only in the screen's memory. The click on the search button has to write it
    // to the settings file, since that is where the search reads it.
    w->SortSettings[0] = {QStringLiteral("賃料,物件番号"), QStringLiteral("DESC")};
    // A list with one cleared mark shows whether the screen was left alone; a reload would mark
    // every row again.
    grid->setTextMatrix(2, grid->ColIndex(QStringLiteral("選択")), kOff);
    const QStringList before = marks();
    {
        // The file refuses writes for as long as this object lives. The block around it ends the
        // refusal before the second attempt.
        RefusedSettingsFile refused(AppEnv::nativePath(SettingsPaths::sysCfgFile()));
        messages.clear();
        QTest::mouseClick(ctl<QPushButton>(w, QStringLiteral("pbKensaku")), Qt::LeftButton);
        ASSERT_EQ(messages.size(), 1);
        // 75 is Visual Basic's number for a path or file access error.
        EXPECT_TRUE(messages[0].startsWith(QStringLiteral("ErrNumber：75"))) << messages[0].toStdString();
        EXPECT_EQ(fEstSrchEx::loaded(), nullptr);
        EXPECT_TRUE(w->isVisible());
        EXPECT_EQ(marks(), before);
    }
    messages.clear();
    QTest::mouseClick(ctl<QPushButton>(w, QStringLiteral("pbKensaku")), Qt::LeftButton);
    EXPECT_TRUE(messages.isEmpty()) << messages.join(u'|').toStdString();
    ASSERT_NE(fEstSrchEx::loaded(), nullptr);
    // Opened after the click, so it reads what that click wrote.
    const SettingsFile cfg(SettingsPaths::sysCfgFile());
    EXPECT_EQ(cfg.readText(QStringLiteral("Option"), QStringLiteral("EstPrintSortItem0"), QString()), QStringLiteral("賃料,物件番号"));
    EXPECT_EQ(cfg.readText(QStringLiteral("Option"), QStringLiteral("EstPrintSortMode0"), QString()), QStringLiteral("DESC"));
    fEstSrchEx::loaded()->findChild<QPushButton*>(QStringLiteral("pbClose"))->click();
    QApplication::processEvents();
}

// A title box with nothing or only blanks gives the default title of the list type; for properties
// this includes the name of the kind. Other text is used exactly as typed, with its outer blanks.
TEST_F(PrintRun, HeaderTitlesAndThePlacementOnlyAPreviewTakesBack) {
    addProperties(2);
    addPattern(0, 0, false, 0, QStringLiteral("標準"), QStringLiteral("物件番号,物件名"));
    fEstPrnt* w = open(0);
    const struct {
        int type;
        const char* typed;
        const char* title;
    } cases[] = {{0, "  ", "物件一覧 (居住用)"}, {7, "", "業者一覧"}, {4, "", "送信済一覧"}, {0, " 今月の物件 ", " 今月の物件 "}};
    for (const auto& c : cases) {
        combo(w, "cmbTitle")->setText(QString::fromUtf8(c.typed));
        w->SetPrintHeader(c.type);
        EXPECT_EQ(ReportTitle, QString::fromUtf8(c.title)) << c.type;
    }
    combo(w, "cmbTitle")->setText(QString());
    ctl<QPushButton>(w, QStringLiteral("pbPrint"))->click();
    ASSERT_EQ(calls.size(), 1);
    EXPECT_FALSE(calls[0].Preview);
    // The hook has already left 100 in the window placement during this print. The value 0 shows
    // that a print does not take it over.
    EXPECT_EQ(LastReportPlacement.Left, 0);
    ctl<QPushButton>(w, QStringLiteral("pbPreview"))->click();
    ASSERT_EQ(calls.size(), 2);
    EXPECT_TRUE(calls[1].Preview);
    EXPECT_EQ(calls[1].ReportType, 0);
    // The preview copies what the hook left: 100 for the left edge and 4000 for the height.
    EXPECT_EQ(LastReportPlacement.Left, 100);
    EXPECT_EQ(LastReportPlacement.Height, 4000);
    EXPECT_TRUE(messages.isEmpty()) << messages.join(u'|').toStdString();
}

TEST_F(PrintRun, MarksDecideWhatPrintsAndTheExtractCountFollowsThePages) {
    addProperties(100);
    addPattern(0, 0, false, 0, QStringLiteral("標準"), QStringLiteral("物件番号,物件名,賃料"));
    // Stored for Ｂ４, so it is found only after the paper box is set to its second entry further
    // down.
    addPattern(1, 0, true, 0, QStringLiteral("抜取"), QStringLiteral("物件番号,住所,元付業者名,物件名"));
    fEstPrnt* w = open(0);
    setMarks(0);
    ctl<QPushButton>(w, QStringLiteral("pbPreview"))->click();
    EXPECT_EQ(messages, QStringList{QStringLiteral("印刷するデータの選択欄にチェックを付けてください。")});
    EXPECT_EQ(titles, QStringList{QStringLiteral("選択データなし")});
    EXPECT_TRUE(calls.isEmpty());

    // all-properties mode: the preview prints every property as type 8, the print refuses
    ctl<QCheckBox>(w, QStringLiteral("chkAllPreview"))->click();
    ctl<QPushButton>(w, QStringLiteral("pbPreview"))->click();
    ASSERT_EQ(calls.size(), 1);
    EXPECT_EQ(calls[0].ReportType, 8);
    // All 100 properties go out although no row is marked: this mode does not look at the marks.
    EXPECT_EQ(calls[0].Numbers.size(), 100);
    messages.clear();
    // The mode covers only the preview, so a print still needs marks and gives the same message as
    // before.
    ctl<QPushButton>(w, QStringLiteral("pbPrint"))->click();
    EXPECT_EQ(messages, QStringList{QStringLiteral("印刷するデータの選択欄にチェックを付けてください。")});
    ctl<QCheckBox>(w, QStringLiteral("chkAllPreview"))->click();

    // 抜取表 on Ｂ４, 2 pages: 64 of the 100 marked rows
    press(w, QStringLiteral("OptPrint(1)"));
    // Pressing the extraction list has marked all 100 rows again, so the earlier clearing no
    // longer counts.
    combo(w, "CombPaperSize")->setListIndex(1);
    combo(w, "ComNuki")->setText(QStringLiteral("2"));
    // Two pages on this paper hold 64 entries, 32 on each. The count is limited by the pages, not
    // by the 100 marked rows.
    EXPECT_EQ(w->CheckedCount(), 64);
    calls.clear();
    ctl<QPushButton>(w, QStringLiteral("pbPrint"))->click();
    ASSERT_EQ(calls.size(), 1);
    EXPECT_EQ(calls[0].ReportType, 1);
    EXPECT_EQ(calls[0].RecordCnt, 64);
    // The work table holds the keys of all 100 marked rows, while the report gets only the 64
    // extracted ones.
    EXPECT_EQ(queryRows(db, QStringLiteral("SELECT COUNT(*) FROM [") + calls[0].TableName + u']'), QStringList{QStringLiteral("100")});
    // Prefix, the user name without its hyphen, and the time of the fixed clock.
    EXPECT_EQ(calls[0].TableName, QStringLiteral("tmpdbwk_taro09:05:07"));
    EXPECT_EQ(calls[0].Numbers.size(), 64);
    // the highest numbers are extracted
    EXPECT_EQ(*std::min_element(calls[0].Numbers.cbegin(), calls[0].Numbers.cend()), 37);

    messages.clear();
    // With no page count there is no limit to extract by, so the run stops with a message.
    combo(w, "ComNuki")->setText(QString());
    ctl<QPushButton>(w, QStringLiteral("pbPrint"))->click();
    EXPECT_EQ(messages, QStringList{QStringLiteral("抜取ページ数を入力してください！！")});
    EXPECT_EQ(titles.last(), QStringLiteral("抜取表"));
}

TEST_F(PrintRun, TheGuideSheetPrintsTheAppointmentPickedInItsDateAndTimeBoxes) {
    addProperties(2);
    addPattern(5, 0, false, 0, QStringLiteral("案内"), QStringLiteral("物件番号,物件名"));
    fEstPrnt* w = open(0);
    press(w, QStringLiteral("OptPrint(5)"));
    auto* date = ctl<QDateEdit>(w, QStringLiteral("dtpDate"));
    auto* time = ctl<QTimeEdit>(w, QStringLiteral("dtpTime"));
    ASSERT_NE(date, nullptr);
    ASSERT_NE(time, nullptr);
    EXPECT_EQ(ctl<QLabel>(w, QStringLiteral("labGuideDate"))->text(), QStringLiteral("日時"));
    // Choosing the guide sheet sets both to now.
    EXPECT_EQ(date->date(), QDate(2016, 6, 14));
    EXPECT_EQ(time->time().toString(QStringLiteral("H:mm")), QStringLiteral("9:05"));
    // The box shows no year, but the date behind it has one, and the report receives it below.
    EXPECT_EQ(date->text(), QStringLiteral("06月14日"));
    EXPECT_EQ(time->text(), QStringLiteral("09時05分"));
    date->setDate(QDate(2016, 6, 20));
    time->setTime(QTime(14, 30));
    // Both rows are marked, since a run without a mark stops before it reaches the report.
    setMarks(2);
    ctl<QPushButton>(w, QStringLiteral("pbPrint"))->click();
    ASSERT_EQ(calls.size(), 1) << messages.join(u'|').toStdString();
    EXPECT_EQ(calls[0].ReportType, 5);
    // The report gets the date without leading zeros and with the year, unlike the text shown in
    // the box.
    EXPECT_EQ(calls[0].GuideDate, QStringLiteral("2016/6/20"));
    EXPECT_EQ(calls[0].GuideTime, QStringLiteral("14:30"));
}

TEST_F(PrintRun, AnEmptySentListSaysSoUnderItsTitle) {
    addProperties(1);
    addPattern(4, 0, false, 0, QStringLiteral("送信"), QStringLiteral("顧客番号,物件番号"));
    fEstPrnt* w = open(0);
    // Added after the screen opened but before the list button is pressed; the sent list is read
    // on that press.
    db.execute(QStringLiteral("INSERT INTO 送信済みリスト (顧客番号,物件番号,物件名) VALUES (7,1,'x')"));
    press(w, QStringLiteral("OptPrint(4)"));
    ASSERT_EQ(marks(), QStringList{kOn});
    // the list's rows gone meanwhile
    SendListQuery.Sql = QStringLiteral("SELECT * FROM 送信済みリスト WHERE 顧客番号=-1");
    // The grid still shows a marked row, so the check for marks passes. The run then reads the
    // list again with the changed query, finds no row and has to stop by itself.
    ctl<QPushButton>(w, QStringLiteral("pbPreview"))->click();
    EXPECT_TRUE(calls.isEmpty());
    EXPECT_EQ(messages, QStringList{QStringLiteral("印刷するデータがありません！！")});
    EXPECT_EQ(titles, QStringList{QStringLiteral("送信案内済一覧")});
}

TEST_F(PrintRun, FortyThousandMarkedRowsPrint) {
    // 40000 is beyond 32767, the largest signed 16-bit number, so row counts and the key list have
    // to cope with more than that.
    addProperties(40000);
    addPattern(0, 0, false, 0, QStringLiteral("標準"), QStringLiteral("物件番号"));
    fEstPrnt* w = open(0);
    ctl<QPushButton>(w, QStringLiteral("pbPrint"))->click();
    ASSERT_EQ(calls.size(), 1) << messages.join(u'|').toStdString();
    EXPECT_EQ(calls[0].RecordCnt, 40000);
    EXPECT_EQ(calls[0].Numbers.size(), 40000);
}

TEST_F(PrintRun, BuildersOrderTheirListsByCheckedColumns) {
    addProperties(3);
    // A dormant property in its own table, of class 3. Only the class patterns used below can
    // bring it into a list.
    db.execute(QStringLiteral("INSERT INTO T_不要物件 (物件番号,物件分類,種別,物件名,賃料) VALUES (9,3,0,'止め',1)"));
    addPattern(0, 0, false, 0, QStringLiteral("標準"), QStringLiteral("物件番号,物件名"));
    addPattern(2, 0, false, 0, QStringLiteral("業者"), QStringLiteral("物件番号,元付業者Tel"));
    addPattern(3, -1, false, 0, QStringLiteral("顧客"), QStringLiteral("顧客番号,氏名"));
    addPattern(4, -1, false, 0, QStringLiteral("送信"), QStringLiteral("顧客番号,物件番号"));
    // Inserted as 3, 1, 2, so a result of 1, 2, 3 must come from the sort and not from the order
    // of the inserts.
    for (int no : {3, 1, 2})
        addCustomer(no, QStringLiteral("カナ") + QString::number(no));
    for (int no : {2, 1})
        db.execute(QStringLiteral("INSERT INTO 送信済みリスト (顧客番号,物件番号,物件名) VALUES (?,?,'x')"), {no, 10 + no});
    fEstPrnt* w = open(0);

    // class pattern 8: the builder's own UNION, all classes
    w->SQLBuilder()->setClassPattern(8);
    // The pattern is set first, because Build() reads it. The list then holds the three ordinary
    // properties and number 9, which gives the 4 keys below.
    w->DBQuery_Search(w->SQLBuilder()->Build(true, false, QString()), QString(), QString(), 0, true);
    ctl<QPushButton>(w, QStringLiteral("pbPrint"))->click();
    ASSERT_EQ(calls.size(), 1);
    EXPECT_TRUE(calls[0].AllClasses);
    EXPECT_EQ(calls[0].Numbers.size(), 4);
    // class pattern 3 (部屋止): the dormant properties' base query
    w->SQLBuilder()->setClassPattern(3);
    w->DBQuery_Search(w->SQLBuilder()->Build(true, false, QString()), QString(), QString(), 0, true);
    ctl<QPushButton>(w, QStringLiteral("pbPrint"))->click();
    ASSERT_EQ(calls.size(), 2);
    EXPECT_FALSE(calls[1].AllClasses);
    // Only number 9 is of class 3. Had the run used the base query for ordinary properties, it
    // would not be found.
    EXPECT_EQ(calls[1].Numbers, QList<qint64>{9});

    // agent-wise: the agent column comes first
    press(w, QStringLiteral("OptPrint(2)"));
    ctl<QPushButton>(w, QStringLiteral("pbPrint"))->click();
    // The agent column must lead the order, or the rows of one agent would be scattered over the
    // report.
    EXPECT_TRUE(w->SQLBuilder()->SortParts().startsWith(QStringLiteral("元付業者Tel")));
    EXPECT_EQ(w->SQLBuilder()->OrderParts().trimmed(), QStringLiteral("ASC"));

    // customers without sort: by 顧客番号 with no direction word
    press(w, QStringLiteral("OptPrint(3)"));
    // These settings are globals. They are cleared here to get the case without a sort, and again
    // further down so that nothing is left behind.
    CustListQuery.SortItem.clear();
    CustListQuery.SortMode.clear();
    calls.clear();
    ctl<QPushButton>(w, QStringLiteral("pbPrint"))->click();
    ASSERT_EQ(calls.size(), 1);
    EXPECT_EQ(calls[0].ReportType, 3);
    QStringList order;
    // The first item of the customer pattern is 顧客番号, so value 0 of each row shows the printed
    // order.
    for (const QStringList& r : calls[0].Rows)
        order << r.value(0);
    EXPECT_EQ(order, (QStringList{QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3")}));
    // An empty direction adds no word, but the blank after the column stays.
    EXPECT_EQ(w->OrderList(db, CustListQuery.Sql, {QStringLiteral("顧客番号")}, QString()), QStringLiteral("[顧客番号] "));
    // a stored sort item the query does not hold (an older settings file): the list still
    // prints, by 顧客番号
    CustListQuery.SortItem = QStringLiteral("古い項目");
    // Only the unknown column is dropped. The direction is kept and applies to the key, so the
    // customers come out as 3, 2, 1.
    CustListQuery.SortMode = QStringLiteral("DESC");
    calls.clear();
    ctl<QPushButton>(w, QStringLiteral("pbPrint"))->click();
    ASSERT_EQ(calls.size(), 1);
    order.clear();
    for (const QStringList& r : calls[0].Rows)
        order << r.value(0);
    EXPECT_EQ(order, (QStringList{QStringLiteral("3"), QStringLiteral("2"), QStringLiteral("1")}));
    EXPECT_TRUE(messages.isEmpty()) << messages.join(u'|').toStdString();
    CustListQuery.SortItem.clear();
    CustListQuery.SortMode.clear();

    // the sent list's key once; "バス2" keeps "バス" out
    EXPECT_EQ(w->OrderList(db, QStringLiteral("SELECT * FROM 送信済みリスト"),
                           mShellKt::MergeCommaList(QStringLiteral("物件番号,顧客番号"), QStringLiteral("顧客番号")), QStringLiteral("desc")),
              QStringLiteral("[物件番号] DESC,[顧客番号] DESC"));
    // An entry of the second list is left out when its text is already contained in the first,
    // even as part of a longer name. The entries of the first list come first.
    EXPECT_EQ(mShellKt::MergeCommaList(QStringLiteral("バス2"), QStringLiteral("沿線番号,バス")),
              (QStringList{QStringLiteral("バス2"), QStringLiteral("沿線番号")}));
    EXPECT_TRUE(messages.isEmpty()) << messages.join(u'|').toStdString();
}

TEST_F(PrintRun, ThePrintSettingsChoiceIsAppliedAndAnIndexBeyondThePatternsSelectsTheFirst) {
    addProperties(2);
    // Both patterns are for kind 1 on Ｂ４, so they are found only if the paper and the kind chosen
    // below have been applied.
    addPattern(0, 1, true, 0, QStringLiteral("Ａ"), QStringLiteral("物件番号"));
    addPattern(0, 1, true, 1, QStringLiteral("Ｂ"), QStringLiteral("物件番号"));
    fEstPrnt* w = open(0);
    w->setPrintFormat(0);
    w->setPaperSize(1);
    w->setPrintSyubetu(1);
    // Only two patterns exist, so index 5 has to fall back to the first entry.
    w->setPattern(5);
    // Must follow the four setters, as it applies the values they hold to the boxes.
    w->RefreshList();
    EXPECT_EQ(combo(w, "CombPaperSize")->listIndex(), 1);
    EXPECT_EQ(comboTexts(w, "CombPattern"), (QStringList{QStringLiteral("Ａ"), QStringLiteral("Ｂ")}));
    EXPECT_EQ(combo(w, "CombPattern")->listIndex(), 0);
    EXPECT_EQ(combo(w, "cobSyubetu")->listIndex(), 1);
    // The load flag must be off again once the refresh is done.
    EXPECT_FALSE(w->pLoadFlg);
}

// The fill takes numbers in the given order up to the limit. With 2, 999, 1, 3 and a limit of 2 it
// stores 2, skips the deleted 999, stores 1 and stops before 3. Property 1 has no address or
// agent, so its texts are empty and its agent number reads 0.
TEST_F(PrintRun, TheExtractTableHoldsOnlyWhatThePrintNeeds) {
    addProperties(3);
    // Ten double-byte characters take 20 bytes, twice what the column of the extraction table
    // holds.
    db.execute(QStringLiteral("UPDATE T_取扱物件 SET 住所1='東京都', 住所2='目黒区', 元付業者No=7, 引渡年月=? WHERE 物件番号=2"),
               {QStringLiteral("あいうえおかきくけこ")});
    const QList<ListPrintItem> items = {{QStringLiteral("住所"), {}, {}, {}}, {QStringLiteral("元付業者名"), {}, {}, {}},
                                        {QStringLiteral("引渡年月"), {}, {}, {}}};
    // Items that are worked out at print time are replaced by the fields behind them: the agent's
    // name needs the stored agent number. Agent columns named in the sort are not fields of the
    // table and are left out.
    const QStringList fields = ExtractTable::FieldsFor(items, {QStringLiteral("バス2"), QStringLiteral("元付業者Tel"), QStringLiteral("賃料")});
    EXPECT_TRUE(fields.contains(QStringLiteral("元付業者No")));
    EXPECT_FALSE(fields.contains(QStringLiteral("元付業者名")));
    EXPECT_FALSE(fields.contains(QStringLiteral("元付業者Tel")));
    EXPECT_TRUE(fields.contains(QStringLiteral("バス2")));
    EXPECT_TRUE(fields.contains(QStringLiteral("賃料")));
    // 999 was deleted meanwhile: skipped, not counted
    EXPECT_EQ(ExtractTable::Fill(db, {2, 999, 1, 3}, items, {QStringLiteral("賃料")}, 2), 2);
    // the 10-byte 引渡年月 keeps five double-byte characters
    EXPECT_EQ(queryRows(db, QStringLiteral("SELECT 物件番号,住所1,住所2,元付業者No,引渡年月 FROM 抜取表 ORDER BY 物件番号")),
              (QStringList{QStringLiteral("1|||0|"), QStringLiteral("2|東京都|目黒区|7|あいうえお")}));
}

TEST_F(PrintRun, KeyTablesAreThisProcesssAndDroppedByTheirExactPrefix) {
    // The first name is the beginning of the second, which is what the drop below has to tell
    // apart. Make() returns the full table name, and the first number of each entry becomes 物件ID.
    const QString ta = PrintWorkTables::Make(db, QStringLiteral("tmpdbwk_ta"), {{1, 0, 0}});
    const QString taro = PrintWorkTables::Make(db, QStringLiteral("tmpdbwk_taro"), {{1, 0, 0}, {2, 0, 0}});
    // the same name again within a second replaces the earlier table
    EXPECT_EQ(PrintWorkTables::Make(db, QStringLiteral("tmpdbwk_ta"), {{5, 0, 0}}), ta);
    // Only the new key is there, so the earlier table was replaced and not added to.
    EXPECT_EQ(queryRows(db, QStringLiteral("SELECT 物件ID FROM [") + ta + u']'), QStringList{QStringLiteral("5")});
    // Must remove the table of ta and leave the one of taro, although both names begin with the
    // same text.
    PrintWorkTables::DropOwn(db, QStringLiteral("tmpdbwk_ta"));
    EXPECT_FALSE(db.tempTableNames().contains(ta));
    EXPECT_TRUE(db.tempTableNames().contains(taro));
    EXPECT_FALSE(db.tableExists(taro) && !db.tempTableNames().contains(taro));
}

TEST_F(PrintRun, TitlesAreCutRecordedPerListTypeAndDeletedAfterTheQuestion) {
    addProperties(1);
    addPattern(0, 0, false, 0, QStringLiteral("標準"), QStringLiteral("物件番号"));
    fEstPrnt* w = open(0);
    VbComboBox* title = combo(w, "cmbTitle");
    title->setText(QStringLiteral("あ").repeated(33));  // 66 bytes
    // Each character counts two bytes, so 33 make 66 and the cut at 64 bytes leaves 32.
    EXPECT_EQ(title->text(), QStringLiteral("あ").repeated(32));
    title->setText(QStringLiteral("a'b|c[d"));
    // The apostrophe, the bar and the bracket are taken out as the text is set.
    EXPECT_EQ(title->text(), QStringLiteral("abcd"));

    title->setText(QStringLiteral("六月の物件"));
    // A run records the title in the history. It is then found in the box and can be deleted.
    ctl<QPushButton>(w, QStringLiteral("pbPreview"))->click();
    ASSERT_EQ(calls.size(), 1);
    EXPECT_TRUE(ctl(w, QStringLiteral("pbDelete"))->isEnabled());
    EXPECT_NE(title->findText(QStringLiteral("六月の物件")), -1);
    // a customer-list title is not in the property history
    press(w, QStringLiteral("OptPrint(3)"));
    EXPECT_EQ(title->findText(QStringLiteral("六月の物件")), -1);
    press(w, QStringLiteral("OptPrint(0)"));

    // Only the beginning of a recorded title. A partial match must not enable the delete button.
    title->setText(QStringLiteral("六月の"));
    w->cmbTitle_Click();
    EXPECT_FALSE(ctl(w, QStringLiteral("pbDelete"))->isEnabled());
    // Outer blanks are ignored in the comparison, and the question below shows the title without
    // them.
    title->setText(QStringLiteral(" 六月の物件 "));
    w->cmbTitle_Click();
    ASSERT_TRUE(ctl(w, QStringLiteral("pbDelete"))->isEnabled());
    int asked = 0;
    MsgBox::setHandler([&](const MsgBox::Request& r) {
        ++asked;
        EXPECT_EQ(r.prompt, QStringLiteral("履歴 『 六月の物件 』 を削除します。"));
        EXPECT_TRUE(r.buttons & MsgBox::vbDefaultButton2);
        // The question is answered with cancel first, so the title has to stay in the history.
        return MsgBox::vbCancel;
    });
    w->pbDelete_Click();
    EXPECT_NE(title->findText(QStringLiteral("六月の物件")), -1);
    // Counts the question and answers OK. The counter runs on from the first handler, so 2 means
    // one question for each press.
    MsgBox::setHandler([&](const MsgBox::Request&) { return ++asked, MsgBox::vbOK; });
    w->pbDelete_Click();
    EXPECT_EQ(asked, 2);
    EXPECT_EQ(title->findText(QStringLiteral("六月の物件")), -1);
    EXPECT_FALSE(ctl(w, QStringLiteral("pbDelete"))->isEnabled());
}

} // namespace
