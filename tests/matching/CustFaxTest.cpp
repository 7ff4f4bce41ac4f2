// The FAX sheet for the customer from the matching window: which rows go on the sheet,
// the values handed to the sheet builder, and the recording of the FAX (registration
// or re-send dates, the last FAX date, the history line, the rules) in one step that
// either happens whole or not at all.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTextEdit>
#include <QtTest/QTest>

#include "agent/cFAX.h"
#include "core_os/FakeLauncher.h"
#include "core/config/ConfigSetting.h"
#include "core/config/SettingsFile.h"
#include "core/config/SettingsPaths.h"
#include "core/config/WindowPlacement.h"
#include "core/dialogs/MessageWindow.h"
#include "core/os/ProcessFolders.h"
#include "shell/startup/dAboutBox.h"
#include <QScopeGuard>
#include "core/log/cLogger2.h"
#include "core/shellkt/mShellKt_db.h"
#include "matching/window/fCustMatch.h"
#include "matching/wish/fKibouPrev.h"
#include "platform/db/Database.h"
#include "platform/ini/IniFile.h"
#include "platform/os/ProcessTable.h"
#include "platform/print/XlsTemplateReport.h"
#include "platform/dialogs/MessageService.h"
#include "platform/vb/AppError.h"
#include "platform/vb/Clock.h"
#include "schedule/IScheduleRules.h"
#include "support/ForcedFailure.h"
#include "support/QueryRows.h"
#include "support/TempAppFolder.h"
#include "support/TopLevelWindows.h"
#include "ui/WindowRegistry.h"
#include "ui/grid/FlexGrid.h"

#include "MatchingWindowFixture.h"
#include "support/BinaryWorkbooks.h"
#include "support/OfficeRoute.h"

namespace {

// Presses the FAX button of the customer matching window and compares what reaches the sheet or
// paper, which messages appear and what the database holds afterwards. The fixture records the
// calls to the sheet builder and the schedule rules, and seeds customer 7 with matched properties
// 101 to 103 and the already sent 201. A test marks grid rows, picks a kind and clicks. The run
// then either hands a template sheet to the builder or, on the office route, writes a workbook and
// opens a paper through the launcher, and the recording comes after that.
class RuleSpy : public IScheduleRules {
public:
    bool ScheduleRuleApply(std::int16_t, const QString& custNo, const QString&, bool, const QString& anchors,
                           const QString& sentNos) override {
        // One string per call, such as 7|最終FAX送信日|101, lets a test compare the calls as a plain
        // list; the unnamed arguments are not kept.
        calls << custNo + u'|' + anchors + u'|' + sentNos;
        return false;
    }
    QStringList calls;
};

// Values copied while the builder is being called, so the checks do not depend on the form or its
// grid living on or staying unchanged after the run.
struct SheetSeen {
    int operationMode = 0, selectMode = 0;
    QString sheet, to, requirement, file;
    QStringList rows;  // the No of the grid's rows marked 送信 or 再送
};

class CustFax : public MatchingWindowFixture<> {
protected:
    // The given time comes back in the expected records: 2016/06/14 as the last FAX date, 16/06/14
    // in the sent list and 16/06/14 09:05 in the history line.
    CustFax() : MatchingWindowFixture(QDateTime(QDate(2016, 6, 14), QTime(9, 5))) {}

    void SetUp() override {
        MatchingWindowFixture::SetUp();
        cFAX::setMaker([this](const cFAX& f) {
            // Thrown before anything is noted, so a failed build adds no entry to the list of
            // sheets.
            if (failSheet)
                throw AppError(1004, QStringLiteral("シートがありません"));
            SheetSeen s{f.OperationMode, f.SelectMode, f.SheetName, f.ToAddress, f.Requirement, f.FileName, {}};
            const FlexGrid* g = f.SourceFlexGrid;
            // Row 0 holds the headings. Rows with another mark, such as 不要, or with none are left
            // out.
            for (int r = 1; r < g->Rows(); ++r) {
                const QString mark = g->TextMatrix(r, g->ColIndex(QStringLiteral("送信")));
                if (mark == QStringLiteral("送信") || mark == QStringLiteral("再送"))
                    s.rows << g->TextMatrix(r, g->ColIndex(QStringLiteral("No")));
            }
            sheets << s;
        });
        IScheduleRules::setInstance(&rules);
        // The history already holds a text, so the tests can see that a new line is put in front
        // of it and that nothing is lost.
        db.execute(QStringLiteral("INSERT INTO 顧客マスタ (顧客番号,氏名,接客履歴) VALUES (7,'山田','前')"));
        for (int no : {101, 102, 103})
            addProperty(u"T_取扱物件", no, 0);
        // Property 201 lies in the other table and is also in the sent list, which makes it a
        // candidate for sending again rather than for registration.
        addProperty(u"T_不要物件", 201, 1);
        addSent(201);
        request.Wishes = std::make_shared<WishArray>();
        request.Customer = MatchingCustomer{7, QStringLiteral("山田"), {}, {}, {}};
    }
    void TearDown() override {
        MatchingWindowFixture::TearDown();
        // Both hooks outlive the test and refer to members of this fixture, so they have to be
        // removed before it is destroyed.
        cFAX::setMaker({});
        IScheduleRules::setInstance(nullptr);
    }

    // A table name cannot be bound as a parameter, so it is joined into the statement while the
    // values are bound. The number also forms the code and the name: 101 gives C-101 and 物件101, by
    // which the tests find a property in sheets and papers.
    void addProperty(const char16_t* table, qint64 no, int cls) {
        db.execute(QStringLiteral("INSERT INTO ") + QString::fromUtf16(table) +
                       QStringLiteral(" (物件番号,物件コード,物件名,種別,物件分類,賃料,確認日,登録日) VALUES (?,?,?,0,?,50000,'2016/06/01','2016/05/01')"),
                   {no, QStringLiteral("C-") + QString::number(no), QStringLiteral("物件") + QString::number(no), cls});
    }
    // FAX date and rank are not set, so an untouched row reads 201|||False in the sent list.
    void addSent(qint64 no) {
        db.execute(QStringLiteral("INSERT INTO 送信済みリスト (顧客番号,物件番号,物件名,希望番号,賃料変更Flg,案内) VALUES (7,?,?,1,FALSE,TRUE)"),
                   {no, QStringLiteral("物件") + QString::number(no)});
    }
    // The office's FAX paper of the customer kinds in the older binary form (a user file,
    // none ships): the cover is drawn as a PDF.
    void writeBinaryPaper() {
        QDir().mkpath(folder.path(QStringLiteral("Temp")));
        QFile f(folder.path(QStringLiteral("Temp\\Fax_C.dot")));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        // A single byte makes the paper exist without being a document that could be filled; a
        // later check also uses it to prove that the file was not rewritten.
        f.write("x");
    }
    // The office's own template under the configured name (a binary workbook).
    void writeTemplate() {
        QDir().mkpath(folder.path(QStringLiteral("Temp")));
        ASSERT_TRUE(QFile::copy(binaryWorkbook("Fax_Template.xls"), folder.path(QStringLiteral("Temp\\Fax_Template.xls"))));
    }
    // Matched rows 101..103 with the given marks.
    static void fillMatched(fCustMatch* w, const QStringList& marks) {
        // Row r stands for property 100 + r, below one heading row. Three marks give 101 to 103,
        // and a fourth names 104, which the fixture never inserts.
        FlexGrid* m = w->matchList();
        m->setRows(int(marks.size()) + 1);
        for (int r = 1; r <= marks.size(); ++r) {
            m->setTextMatrix(r, 0, QString::number(r));
            m->setTextMatrix(r, m->ColIndex(QStringLiteral("No")), QString::number(100 + r));
            m->setTextMatrix(r, m->ColIndex(QStringLiteral("物件名")), QStringLiteral("物件") + QString::number(100 + r));
            m->setTextMatrix(r, m->ColIndex(QStringLiteral("希望")), QStringLiteral("1"));
            m->setTextMatrix(r, m->ColIndex(QStringLiteral("送信")), marks[r - 1]);
        }
    }
    // The search starts below the heading. A failed assertion here leaves only this helper, not
    // the calling test, which would go on with the row unmarked.
    static void markSent(fCustMatch* w, const QString& no) {
        FlexGrid* s = w->sendList();
        const int r = s->FindRow(no, 1, s->ColIndex(QStringLiteral("No")));
        ASSERT_GT(r, 0);
        s->setTextMatrix(r, s->ColIndex(QStringLiteral("送信")), QStringLiteral("再送"));
    }
    static void selectKind(fCustMatch* w, int kind) {
        w->findChild<QAbstractButton*>(QStringLiteral("rbnSelectMail(%1)").arg(kind))->setChecked(true);
    }
    static void fax(fCustMatch* w) { w->findChild<QPushButton*>(QStringLiteral("pbFax"))->click(); }
    QStringList rows(const QString& sql) { return queryRows(db, sql); }
    // Columns are joined with '|', an empty one staying empty: 101|16/06/14||False is a row with a
    // FAX date, no rank and no 商談中 sending. The fixed order makes the result independent of the
    // order of insertion.
    QStringList sentList() {
        return rows(QStringLiteral("SELECT 物件番号, FAX送信, ランク, 商談中送信 FROM 送信済みリスト ORDER BY 物件番号"));
    }
    QStringList customer() { return rows(QStringLiteral("SELECT 最終FAX送信日, 接客履歴 FROM 顧客マスタ WHERE 顧客番号=7")); }

    RuleSpy rules;
    bool failSheet = false;
    QList<SheetSeen> sheets;
};

TEST_F(CustFax, NothingMarkedOrNoTemplateRecordsNothing) {
    fCustMatch* w = open();
    // Two rows without a mark rather than an empty grid, so the message must depend on the marks
    // and not on the number of rows.
    fillMatched(w, {QString(), QString()});
    fax(w);
    EXPECT_EQ(messages, QStringList{QStringLiteral("送信する物件を選択してください！！")});
    EXPECT_EQ(titles, QStringList{QStringLiteral("送信物件０")});

    messages.clear();
    titles.clear();
    const QStringList before = sentList();
    // Now a row is marked, but no template has been written, so the run gets past the first check
    // and stops at the second.
    fillMatched(w, {QStringLiteral("送信")});
    fax(w);
    EXPECT_EQ(messages, QStringList{QStringLiteral("FAX用紙がありません。")});
    EXPECT_EQ(titles, QStringList{w->findChild<QPushButton*>(QStringLiteral("pbFax"))->text()});
    EXPECT_TRUE(sheets.isEmpty());
    EXPECT_EQ(sentList(), before);
    EXPECT_EQ(customer(), QStringList{QStringLiteral("|前")});
    // Leaving early must also give back the normal cursor, not only the completed run.
    EXPECT_NE(w->cursor().shape(), Qt::WaitCursor);
}

TEST_F(CustFax, MatchedRowsWinGoOnTheSheetAndAreRegistered) {
    writeTemplate();
    fCustMatch* w = open();
    selectKind(w, 1);
    // The three outcomes side by side: 101 is to be sent, 102 has no mark and must leave no trace,
    // 103 is unwanted and is recorded without a FAX date.
    fillMatched(w, {QStringLiteral("送信"), QString(), QStringLiteral("不要")});
    // A mark in the sent list as well. As soon as the matched list has a row to send, this one is
    // neither put on the sheet nor given a date.
    markSent(w, QStringLiteral("201"));
    fax(w);
    ASSERT_EQ(sheets.size(), 1);
    const SheetSeen& s = sheets[0];
    EXPECT_EQ(s.rows, QStringList{QStringLiteral("101")});
    EXPECT_EQ(s.operationMode, 2);
    EXPECT_EQ(s.selectMode, 2);
    EXPECT_EQ(s.sheet, QStringLiteral("顧客マッチング商談中"));
    EXPECT_EQ(s.to, QStringLiteral("山田　様"));
    EXPECT_EQ(s.requirement, QStringLiteral("ご希望の物件案内"));
    EXPECT_TRUE(s.file.endsWith(QStringLiteral("Temp\\Fax_Template.xls")));
    // 101 faxed, 103 set aside, the marked sent row 201 left alone
    EXPECT_EQ(sentList(), (QStringList{"101|16/06/14||False", "103||不|False", "201|||False"}));
    // The new history line goes above the old text, separated by a carriage return and line feed.
    // The last FAX date has a four-digit year, the history line a two-digit one.
    EXPECT_EQ(customer(), QStringList{QStringLiteral("2016/06/14|16/06/14 09:05 FAX送信\r\n前")});
    // The rules hear only of 101, the property really faxed; 103 was registered in the same run
    // but is not passed on.
    EXPECT_EQ(rules.calls, QStringList{QStringLiteral("7|最終FAX送信日|101")});
    EXPECT_TRUE(messages.isEmpty()) << messages.join(u'/').toStdString();
}

TEST_F(CustFax, ResentRowsInTalkKindGetTheirDatesAndLogLine) {
    writeTemplate();
    fCustMatch* w = open();
    selectKind(w, 1);
    // Nothing is marked in the matched list this time, so the row marked in the sent list goes on
    // the sheet.
    markSent(w, QStringLiteral("201"));
    fax(w);
    ASSERT_EQ(sheets.size(), 1);
    EXPECT_EQ(sheets[0].rows, QStringList{QStringLiteral("201")});
    // Sending again under kind 1 sets the last column to True, whereas the newly registered 101 of
    // the test before kept False under the same kind.
    EXPECT_EQ(sentList(), QStringList{"201|16/06/14||True"});
    EXPECT_TRUE(w->resendLog()->toPlainText().contains(QStringLiteral("商談中送信")));
    EXPECT_EQ(customer(), QStringList{QStringLiteral("2016/06/14|16/06/14 09:05 FAX送信\r\n前")});
}

TEST_F(CustFax, FailuresRecordNothing) {
    writeTemplate();
    struct Case { const char* name; bool sheet; bool recording; };
    // The failures hit two stages. The first stops the run while the sheet is built; the second
    // lets the sheet through and blocks the customer update, so changes to the sent list must not
    // remain either.
    for (const Case& c : {Case{"sheet builder fails", true, false}, Case{"recording fails", false, true}}) {
        SCOPED_TRACE(c.name);
        failSheet = c.sheet;
        // The condition matches only an update that brings the FAX line into the history. The
        // forced failure is not taken back within the loop, so the case that uses it has to come
        // last.
        if (c.recording)
            failWritesWhen(db, QStringLiteral("顧客マスタ"), "UPDATE", QStringLiteral("instr(NEW.接客履歴, 'FAX送信') > 0"));
        messages.clear();
        titles.clear();
        fCustMatch* w = open();
        fillMatched(w, {QStringLiteral("送信"), QStringLiteral("不要")});
        markSent(w, QStringLiteral("201"));
        // Taken after the window has opened and the marks are set, so a difference can only come
        // from the FAX run.
        const QStringList before = sentList();
        // The window's own log is compared too: it must not report a FAX that was not recorded.
        const QString sendLog = w->findChild<QTextEdit*>(QStringLiteral("rtxtSend"))->toPlainText();
        fax(w);
        EXPECT_EQ(titles, QStringList{QStringLiteral("FAX送信エラー")});
        ASSERT_EQ(messages.size(), 1);
        EXPECT_TRUE(messages[0].startsWith(QStringLiteral("ErrNumber："))) << messages[0].toStdString();
        EXPECT_EQ(sentList(), before);
        EXPECT_EQ(customer(), QStringList{QStringLiteral("|前")});
        EXPECT_TRUE(rules.calls.isEmpty());
        EXPECT_EQ(w->findChild<QTextEdit*>(QStringLiteral("rtxtSend"))->toPlainText(), sendLog);
        EXPECT_NE(w->cursor().shape(), Qt::WaitCursor);
        delete w;
    }
}

TEST_F(CustFax, TheOfficeRouteWritesTheTableAndTheCoverThenRecords) {
    registerOffice(folder);
    writeBinaryPaper();
    QStringList notices;
    // Showing and closing go into one list, so the check at the end covers their order and number
    // as well as the text, title and icon.
    MessageWindow::install([&](const QString& message, const QString& title, int icon) {
        notices << QStringLiteral("%1|%2|%3").arg(message, title).arg(icon);
    }, [&] { notices << QStringLiteral("close"); });
    // The guard puts the real message window back even when a failed assertion leaves the test
    // early.
    const auto reinstall = qScopeGuard([] { MessageWindow::install(&dAboutBox::ShowWindow, &dAboutBox::CloseWindow); });
    FakeLauncher launcher;
    fCustMatch* w = open();
    selectKind(w, 1);
    // 104 is no property any more: it takes no table row.
    fillMatched(w, {QStringLiteral("送信"), QString(), QStringLiteral("送信"), QStringLiteral("送信")});
    fax(w);
    EXPECT_TRUE(messages.isEmpty()) << messages.join(u'/').toStdString();
    EXPECT_TRUE(sheets.isEmpty());  // no template sheet
    const QString workbook = faxWorkFile(QStringLiteral("export.xlsx"));
    const QString cover = faxWorkFile(QStringLiteral("Fax_C.pdf"));
    // Only the cover is opened for the user; the workbook is written but not launched.
    EXPECT_EQ(launcher.documents, QStringList{cover});

    // The workbook is read back from disk. The first index runs over the items, the second over
    // heading and properties: 0 is the heading, 1 and 2 are 101 and 103. Position 3 is empty
    // because 102 was not marked and 104 got no row.
    XlsTemplateReport read;
    read.setTemplateFile(workbook);
    read.startReport();
    read.startPage(read.sheetNames().value(0));
    EXPECT_EQ(read.cellValue(0, 0), QStringLiteral(" "));
    EXPECT_EQ(read.cellValue(0, 1), QStringLiteral("□"));
    EXPECT_EQ(read.cellValue(0, 2), QStringLiteral("□"));
    EXPECT_EQ(read.cellValue(0, 3), QString());
    // The expected captions are read from the same database with the customer select mode 2, so
    // this check follows the stored pattern instead of a fixed list.
    cFAX pattern;
    pattern.SelectMode = 2;
    pattern.GetFaxParameters(db);
    ASSERT_FALSE(pattern.SplitName.isEmpty());
    QStringList heading, properties;
    // Index 0 holds the check box □ of each property, so the items start at 1 and SplitName[c - 1]
    // belongs to index c.
    for (int c = 1; c <= pattern.SplitName.size(); ++c) {
        heading << read.cellValue(c, 0);
        properties << read.cellValue(c, 1) << read.cellValue(c, 2);
    }
    QStringList expected;
    // An item without a caption is expected as a single blank, like the corner cell.
    for (const QString& name : pattern.SplitName)
        expected << (name.isEmpty() ? QStringLiteral(" ") : name);
    EXPECT_EQ(heading, expected);  // the items' own captions
    EXPECT_TRUE(properties.contains(QStringLiteral("物件101"))) << properties.join(u'|').toStdString();
    EXPECT_TRUE(properties.contains(QStringLiteral("物件103")));
    EXPECT_FALSE(properties.contains(QStringLiteral("物件102")));

    const QString text = pdfText(cover);
    for (const QString& t : {QStringLiteral("山田"), QStringLiteral("様"), QStringLiteral("ご希望の物件案内"),
                             QStringLiteral("物件101"), QStringLiteral("物件103")})
        EXPECT_TRUE(text.contains(t)) << t.toStdString() << "\n" << text.toStdString();
    EXPECT_EQ(notices, (QStringList{u"物件データをFAX用紙に出力しています。|"_qs +
                                        w->findChild<QPushButton*>(QStringLiteral("pbFax"))->text() + u"|2"_qs,
                                    u"close"_qs}));
    // The list is sorted by number, so its text begins with 101; the rows after it are not
    // compared here.
    EXPECT_TRUE(sentList().startsWith(QStringLiteral("101|16/06/14||False"))) << sentList().join(u'/').toStdString();
    EXPECT_EQ(customer(), QStringList{QStringLiteral("2016/06/14|16/06/14 09:05 FAX送信\r\n前")});
}

TEST_F(CustFax, TheOfficeRouteNeedsTheProgramsAndOfficeUseModeZero) {
    writeTemplate();
    writeBinaryPaper();
    struct Case { bool registered; int officeUseMode; bool office; };
    // Each condition is switched off once by itself. Only with both met is one document opened and
    // no sheet built; otherwise one sheet is built and no document opened.
    for (const Case& c : {Case{true, 0, true}, Case{true, 1, false}, Case{false, 0, false}}) {
        SCOPED_TRACE(std::to_string(c.registered) + "/" + std::to_string(c.officeUseMode));
        // The case before has registered the programs in this folder, so the unregistered case
        // must take the registry file away again.
        if (c.registered)
            registerOffice(folder);
        else
            QFile::remove(folder.path(QStringLiteral("system\\registry.ini")));
        // A cached copy could still show the registration of the previous case, so it is dropped
        // before the window reads it.
        IniFile::clearCache();
        SettingsFile(SettingsPaths::userFile(QStringLiteral("SysEnv.ini")))
            .writeNumber(QStringLiteral("FAX"), QStringLiteral("OfficeUseMode"), c.officeUseMode);
        FakeLauncher launcher;
        // The list lives as long as the fixture and would otherwise still count the sheet of an
        // earlier case.
        sheets.clear();
        messages.clear();
        fCustMatch* w = open();
        fillMatched(w, {QStringLiteral("送信")});
        fax(w);
        EXPECT_TRUE(messages.isEmpty()) << messages.join(u'/').toStdString();
        EXPECT_EQ(launcher.documents.size(), c.office ? 1 : 0);
        EXPECT_EQ(sheets.size(), c.office ? 0 : 1);
        delete w;
    }
}

TEST_F(CustFax, WithoutACustomerFaxPatternTheOfficeRouteStopsBeforeRecording) {
    registerOffice(folder);
    writeBinaryPaper();
    FakeLauncher launcher;
    // Both tables lose their rows for customers, while programs and paper are in place. The
    // missing pattern is thus the only reason left for the run to stop.
    db.execute(QStringLiteral("DELETE FROM 業者FAXマスタ WHERE 区分=2"));
    db.execute(QStringLiteral("DELETE FROM 業者FAXリスト WHERE 区分=2"));
    fCustMatch* w = open();
    fillMatched(w, {QStringLiteral("送信")});
    const QStringList before = sentList();
    fax(w);
    EXPECT_EQ(messages, QStringList{QStringLiteral("FAX用紙印刷設定が見つかりません。")});
    EXPECT_EQ(titles, QStringList{w->findChild<QPushButton*>(QStringLiteral("pbFax"))->text()});
    // The progress box must not stay loaded behind the message.
    EXPECT_FALSE(dProgressBox::isLoaded());
    EXPECT_TRUE(launcher.documents.isEmpty());
    EXPECT_EQ(sentList(), before);
    EXPECT_EQ(customer(), QStringList{QStringLiteral("|前")});
    EXPECT_NE(w->cursor().shape(), Qt::WaitCursor);
}

// A paper the system can fill gets the customer's and the office's texts in its
// bookmarks and the marked properties' table at its end.
TEST_F(CustFax, TheOfficeRouteFillsThePaperOfThePaperKind) {
    registerOffice(folder);
    writePaper(folder.path(QStringLiteral("Temp\\Fax_S.docx")), {u"To"_qs, u"Tel"_qs, u"Subject"_qs});
    // The paper name is stored for the 商談中 kind, so the paper is found only if the run goes by the
    // selected kind.
    SettingsFile(SettingsPaths::sysDatFile()).write(u"YousiNini"_qs, u"Syoudan"_qs, u"Fax_S.docx"_qs);
    IniFile::clearCache();
    FakeLauncher launcher;
    // The phone number has to be in the request before the window is opened from it; it is the
    // text expected at the Tel bookmark.
    request.CustTel = u"03-1234"_qs;
    fCustMatch* w = open();
    selectKind(w, 1);  // 商談中: paper kind 3
    fillMatched(w, {QStringLiteral("送信"), QString(), QStringLiteral("送信")});
    fax(w);
    EXPECT_TRUE(messages.isEmpty()) << messages.join(u'/').toStdString();
    // The filled document is a copy in the FAX work folder under the paper's name; the paper in
    // Temp is only the source.
    const QString filled = ProcessFolders::path(u"fax"_qs) + u"Fax_S.docx"_qs;
    ASSERT_EQ(launcher.documents, QStringList{filled});
    const QString xml = zipMember(filled, "word/document.xml");
    for (const QString& t : {u"山田　様"_qs, u"03-1234"_qs, u"ご希望の物件案内"_qs, u"物件101"_qs, u"物件103"_qs})
        EXPECT_TRUE(xml.contains(t)) << t.toStdString() << "\n" << xml.toStdString();
    EXPECT_FALSE(xml.contains(u"物件102"_qs));
    EXPECT_TRUE(sentList().startsWith(QStringLiteral("101|16/06/14||False"))) << sentList().join(u'/').toStdString();
}

// The office's paper in the older binary form is handed to the desktop's office suite,
// which writes it as a word-processing document; that document is filled (its fixed
// texts kept, a bookmark it lacks skipped) and opened. Without the suite, or when it
// fails, writes no such document or runs out of time, the drawn page is opened instead,
// with a log line; the FAX is recorded either way and the paper is never written.
TEST_F(CustFax, TheOfficeSuiteConvertsABinaryPaperElseTheCoverIsDrawn) {
    struct Case {
        const char* how;  // the stand-in's behaviour; "absent": no suite at all
        bool filled;
        // The -1 of the converting case is not compared with anything, because that branch expects
        // no log line at all.
        int level;  // of the log line
        const char* logged;
    };
    const Case cases[] = {{"convert", true, -1, ""},
                          {"absent", false, cLogger2::Info, "no office suite"},
                          {"fail", false, cLogger2::Warn, "wrote no document"},
                          {"junk", false, cLogger2::Warn, "wrote no document"},
                          {"hang", false, cLogger2::Warn, "did not finish in time"}};
    registerOffice(folder);
    writeBinaryPaper();
    // Made absolute because the same text is compared with the converter's last argument and with
    // the end of the log line.
    const QString paper = QFileInfo(folder.path(QStringLiteral("Temp\\Fax_C.dot"))).absoluteFilePath();
    // The converter setting is static and outlives the test. The guard points it at a path that
    // does not exist, so later tests do not run a script from a deleted folder.
    const auto restore = qScopeGuard([] { FaxPaperDocument::setConverter(QStringLiteral("/nonexistent/soffice")); });
    for (const Case& c : cases) {
        SCOPED_TRACE(c.how);
        QTemporaryDir bin;
        ASSERT_TRUE(bin.isValid());
        // This is the result the converter delivers. It has no Tel bookmark, which gives the case
        // of a bookmark to be skipped.
        writePaper(bin.path() + QStringLiteral("/converted.docx"),
                   {u"Address"_qs, u"Company"_qs, u"To"_qs, u"From"_qs, u"Subject"_qs});
        const QString script = installPaperConverter(bin.path(), c.how);
        ASSERT_FALSE(script.isEmpty());
        // The short limit of 300 makes the hanging case run out of time quickly, while 20000 keeps
        // a slow machine from failing the others. The names are C strings, so qstrcmp compares
        // their text and not their addresses.
        FaxPaperDocument::setConverter(qstrcmp(c.how, "absent") == 0 ? bin.path() + QStringLiteral("/missing") : script,
                                       qstrcmp(c.how, "hang") == 0 ? 300 : 20000);
        ConfigSetting.Company = QStringLiteral("松竹不動産");
        // The previous case has recorded its properties. Only 201 is kept, so that 101 has to be
        // registered anew and the check at the end of the loop cannot pass on an old row.
        db.execute(QStringLiteral("DELETE FROM 送信済みリスト WHERE 物件番号<>201"));
        messages.clear();
        ConvertingLauncher launcher;
        fCustMatch* w = open();
        fillMatched(w, {QStringLiteral("送信"), QString(), QStringLiteral("送信")});
        auto* button = w->findChild<QPushButton*>(QStringLiteral("pbFax"));
        QStringList logged;
        {
            // Lines are collected only while this object lives, so the braces limit it to the
            // click. The prefix filter leaves out log lines of other parts.
            cLogger2::Held held([&logged](int lv, const QString& msg, int, const QString&, const QString&) {
                if (msg.startsWith(u"FaxPaperDocument"))
                    logged << QString::number(lv) + u'|' + msg;
            });
            QTest::mouseClick(button, Qt::LeftButton);
        }
        EXPECT_TRUE(messages.isEmpty()) << messages.join(u'/').toStdString();

        if (qstrcmp(c.how, "absent") == 0) {
            // With no program at the configured path, not even an attempt to start it may be made.
            EXPECT_TRUE(launcher.started.isEmpty());
        } else {
            ASSERT_EQ(launcher.started.size(), 1);
            EXPECT_EQ(launcher.started[0].program, script);
            const QString outdir = faxWorkFile(QStringLiteral("paper/"));
            const QStringList arguments = launcher.started[0].arguments;
            // The first argument contains a profile path that is compared only by its beginning;
            // the other seven must match exactly and in order.
            ASSERT_EQ(arguments.size(), 8) << arguments.join(u' ').toStdString();
            EXPECT_TRUE(arguments[0].startsWith(u"-env:UserInstallation=file:///")) << arguments[0].toStdString();
            EXPECT_EQ(arguments.mid(1), (QStringList{u"--headless"_qs, u"--norestore"_qs, u"--convert-to"_qs, u"docx"_qs,
                                                     u"--outdir"_qs, outdir, paper}));
            // the program had the list one argument each, no shell between
            QFile args(bin.path() + QStringLiteral("/args.txt"));
            // The script writes this file itself in its own process, so the test waits up to five
            // seconds for it to appear.
            ASSERT_TRUE(QTest::qWaitFor([&args] { return args.exists(); }, 5000));
            ASSERT_TRUE(args.open(QIODevice::ReadOnly));
            // One argument per line, so a path or option split or joined on its way to the program
            // would show as a difference.
            EXPECT_EQ(QString::fromUtf8(args.readAll()), arguments.join(u'\n') + u'\n');
            // a run that outlasted its time is ended, with what it started
            EXPECT_TRUE(QTest::qWaitFor([&launcher] { return !ProcessTable::isRunning(launcher.pids.value(0)); }, 5000));
            // In this case the script has started a child and noted its number. Ending the script
            // alone would leave the child running, so it is checked separately.
            if (qstrcmp(c.how, "hang") == 0) {
                QFile child(bin.path() + QStringLiteral("/child.pid"));
                ASSERT_TRUE(child.open(QIODevice::ReadOnly));
                const qint64 pid = child.readAll().trimmed().toLongLong();
                // Unreadable text converts to 0, which must not be taken for a process that has
                // ended.
                ASSERT_GT(pid, 0);
                EXPECT_TRUE(QTest::qWaitFor([pid] { return !ProcessTable::isRunning(pid); }, 5000))
                    << "the suite's child still runs";
            }
        }
        if (c.filled) {
            const QString filled = faxWorkFile(QStringLiteral("Fax_C.docx"));
            ASSERT_EQ(launcher.documents, QStringList{filled});
            const QString xml = zipMember(filled, "word/document.xml");
            // The heading of the form proves that the fixed text survived; the w:tblHeader element
            // marks a table row as a heading repeated on each page.
            for (const QString& t : {u"FAX送信票"_qs, u"山田　様"_qs, u"松竹不動産"_qs, u"ご希望の物件案内"_qs,
                                     u"<w:tblHeader/>"_qs, u"物件101"_qs, u"物件103"_qs})
                EXPECT_TRUE(xml.contains(t)) << t.toStdString() << "\n" << xml.toStdString();
            // A bookmark that was not filled would still show its placeholder, with the angle
            // brackets escaped as they are in XML.
            for (const QString& t : {u"&lt;To&gt;"_qs, u"&lt;Company&gt;"_qs, u"物件102"_qs})
                EXPECT_FALSE(xml.contains(t)) << t.toStdString();
            EXPECT_TRUE(logged.isEmpty()) << logged.join(u'\n').toStdString();
        } else {
            const QString cover = faxWorkFile(QStringLiteral("Fax_C.pdf"));
            ASSERT_EQ(launcher.documents, QStringList{cover});
            const QString text = pdfText(cover);
            for (const QString& t : {u"山田"_qs, u"ご希望の物件案内"_qs, u"物件101"_qs, u"物件103"_qs})
                EXPECT_TRUE(text.contains(t)) << t.toStdString() << "\n" << text.toStdString();
            // Exactly one line per failed conversion; the assertion also protects the access to
            // the first entry below.
            ASSERT_EQ(logged.size(), 1);
            EXPECT_TRUE(logged[0].startsWith(QString::number(c.level) + u'|')) << logged[0].toStdString();
            EXPECT_TRUE(logged[0].contains(QLatin1String(c.logged))) << logged[0].toStdString();
            EXPECT_TRUE(logged[0].endsWith(paper)) << logged[0].toStdString();
        }
        QFile kept(paper);
        ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
        // The filled document or the drawn page goes to the work folder, so the paper still holds
        // its single byte.
        EXPECT_EQ(kept.readAll(), QByteArray("x"));
        EXPECT_TRUE(sentList().startsWith(QStringLiteral("101|16/06/14||False"))) << sentList().join(u'/').toStdString();
        delete w;
    }
}

// The office route needs the paper of the current paper kind: without it the run stops
// with the paper message before anything is exported or recorded.
// A stored paper name with a folder part counts as missing, even when that file exists.
TEST_F(CustFax, WithoutThePaperTheOfficeRouteStopsBeforeExporting) {
    registerOffice(folder);
    // In the first pass there is no paper at all. In the second the stored name leads out of Temp
    // to a file that does exist, so only the folder part of the name can be the reason for
    // refusing it.
    for (const bool outside : {false, true}) {
        SCOPED_TRACE(outside);
        if (outside) {
            QFile f(folder.path(QStringLiteral("Fax_C.dot")));
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            f.write("x");
            f.close();
            SettingsFile(SettingsPaths::sysDatFile()).write(u"YousiNini"_qs, u"Kokyaku"_qs, u"..\\Fax_C.dot"_qs);
            // The name was just written to the settings file, so the cached contents are dropped
            // before the window looks it up.
            IniFile::clearCache();
        }
        messages.clear();
        titles.clear();
        FakeLauncher launcher;
        fCustMatch* w = open();
        fillMatched(w, {QStringLiteral("送信")});
        const QStringList before = sentList();
        fax(w);
        EXPECT_EQ(messages, QStringList{QStringLiteral("FAX用紙がありません。")});
        EXPECT_EQ(titles, QStringList{w->findChild<QPushButton*>(QStringLiteral("pbFax"))->text()});
        // No workbook may be left: the paper is looked for before the export starts, not after it.
        EXPECT_FALSE(QFile::exists(faxWorkFile(QStringLiteral("export.xlsx"))));
        EXPECT_TRUE(launcher.documents.isEmpty());
        EXPECT_EQ(sentList(), before);
        EXPECT_EQ(customer(), QStringList{QStringLiteral("|前")});
        EXPECT_NE(w->cursor().shape(), Qt::WaitCursor);
        delete w;
    }
}

} // namespace
