// The FAX run of the agent register (pbFax): the checks before the sheets, the sheets
// of the 元付 and 客付 tabs in the builder's preview at the register's place, and what
// follows only a made sheet (FAX send date, marks cleared, status bar, source sheets);
// the office's own binary template, and damaged ones taken as missing.
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QProcess>
#include <QScopeGuard>
#include <QTemporaryDir>

#include "core/dialogs/dProgressBox.h"
#include "core/os/ProcessFolders.h"
#include "core/dialogs/MessageWindow.h"
#include "core/config/SettingsFile.h"
#include "core/config/SettingsPaths.h"
#include "shell/startup/dAboutBox.h"
#include "core_os/FakeLauncher.h"
#include "platform/ini/IniFile.h"
#include "platform/print/XlsTemplateReport.h"

#include "agent/AgentMailDocsFixture.h"
#include "agent/fax/FaxExport.h"
#include "core/config/cImageObject.h"
#include "platform/controls/VbCheckBox.h"
#include "platform/print/PageDocument.h"
#include "platform/print/PrintPreview.h"
#include "property/search/cSQLEstBuilder.h"
#include "platform/os/AppEnv.h"
#include "support/BinaryWorkbooks.h"
#include "support/OfficeRoute.h"
#include "core/log/cLogger2.h"

namespace {

// Stands in for the office automation and only records what it is given. It writes no file, so a
// test can tell what the register itself does on disk.
class OfficeDouble : public IOfficeAutomation {
public:
    bool available() const override { return true; }
    void WriteExportWorkbook(const FaxExport::ExportSheet& sheet, const QString& path) override {
        sheets << sheet;
        paths << path;
    }
    void MakeCoverDocument(const QString& cover, const QList<FaxExport::CoverBookmark>& marks, const QString& exported) override {
        covers << cover + u'|' + exported;
        // Keeps the bookmarks of the last call only, while the sheets, paths and covers of earlier
        // calls stay in their lists.
        bookmarks = marks;
    }
    QList<FaxExport::ExportSheet> sheets;
    QStringList paths, covers;
    QList<FaxExport::CoverBookmark> bookmarks;
};

// What the progress window shows while each step of the office route runs.
class WatchedOffice : public OfficeDouble {
public:
    // The state is taken before the call is passed on, that is, while the register is still in the
    // middle of this step.
    void WriteExportWorkbook(const FaxExport::ExportSheet& sheet, const QString& path) override {
        seen << state(QStringLiteral("export"));
        OfficeDouble::WriteExportWorkbook(sheet, path);
    }
    void MakeCoverDocument(const QString& cover, const QList<FaxExport::CoverBookmark>& marks, const QString& exported) override {
        seen << state(QStringLiteral("cover"));
        OfficeDouble::MakeCoverDocument(cover, marks, exported);
    }
    // A missing window and a hidden one both give "none". Otherwise the text is the step, the
    // title and the message, as in "export: title|message". Static, so that a message handler can
    // use it without an office object.
    static QString state(const QString& step) {
        const dAboutBox* box = dAboutBox::current();
        if (box == nullptr || !box->isVisible())
            return step + QStringLiteral(": none");
        return step + QStringLiteral(": ") + box->windowTitle() + u'|' + box->findChild<QLabel*>(QStringLiteral("lbMsge"))->text();
    }
    QStringList seen;
};

// Fixture of the FAX run: agent 7 with the properties 101 to 103, the template and the listing
// side's paper in Temp, and the day held at 2016/06/14, which faxDates() looks for.
class AgentFaxRun : public AgentMailDocsTest {
protected:
    void SetUp() override {
        AgentMailDocsTest::SetUp();
        // Comes after the base SetUp, so this is the date that holds when the run stamps the
        // agents.
        Clock::setFixed(QDateTime(QDate(2016, 6, 14), QTime(9, 0)));
        // QFile::copy does not create folders, so Temp has to exist before the template is copied.
        QDir().mkpath(folder.path(u"Temp"_qs));
        ASSERT_TRUE(QFile::copy(AppEnv::sharePath(QStringLiteral("Temp/Fax_Template.xlsx")),
                                folder.path(u"Temp\\Fax_Template.xlsx"_qs)));
        // The office's paper of the listing side in the older binary form (drawn as a PDF).
        QFile paper(folder.path(u"Temp\\Fax_M.dot"_qs));
        ASSERT_TRUE(paper.open(QIODevice::WriteOnly));
        // Not a real document: the content is just one letter, enough for the file to exist under
        // its name.
        paper.write("x");
        paper.close();
        // The FAX number 03-77 differs from 03-7, so a sheet that shows 03-77 has taken the right
        // field.
        addAgentRow(7, 1, u"元付商事"_qs, u"03-7"_qs, u"業者Fax='03-77'"_qs);
        for (const int no : {101, 102, 103})
            addProperty(u"T_取扱物件"_qs, no, 7, 0, 0);
    }
    // The previews are top-level windows that the tests do not close themselves. They go before
    // the base tears down, or the next test would find them in previews().
    void TearDown() override {
        for (QWidget* w : previews())
            delete w;
        AgentMailDocsTest::TearDown();
    }
    // Goes by object name through all top-level widgets, hidden ones included. The result is a
    // list of its own, so callers may delete the windows while walking through it.
    static QList<QWidget*> previews() {
        QList<QWidget*> out;
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->objectName() == u"XlsReportPreview")
                out << w;
        return out;
    }
    // The texts of each page of the one preview.
    static QList<QStringList> pages() {
        // One inner list per page, holding the drawn texts in drawing order. With no preview or
        // more than one the result stays empty, so a check on the page count fails instead of
        // reading the wrong window.
        QList<QStringList> out;
        const QList<QWidget*> open = previews();
        if (open.size() != 1)
            return out;
        const PageDocument* doc = open[0]->findChild<PrintPreview*>()->document();
        for (int p = 0; p < doc->pageCount(); ++p) {
            out << QStringList();
            for (const PageDocument::Op& op : doc->pageOps(p))
                if (op.kind == PageDocument::Op::Text)
                    out.back() << op.text;
        }
        return out;
    }
    // Writes the mark of each row, so an empty list of numbers clears them all. Numbers that are
    // not in the grid are passed over.
    static void mark(FlexGrid* g, const QStringList& numbers) {
        for (int r = 1; r < g->Rows(); ++r)
            g->setTextMatrix(r, g->ColIndex(u"選択"_qs),
                             numbers.contains(g->TextMatrix(r, g->ColIndex(u"物件番号"_qs))) ? u"-1"_qs : u"0"_qs);
    }
    static QStringList marked(FlexGrid* g) {
        QStringList out;
        for (int r = 1; r < g->Rows(); ++r)
            if (g->TextMatrix(r, g->ColIndex(u"選択"_qs)) == u"-1")
                out << g->TextMatrix(r, g->ColIndex(u"物件番号"_qs));
        return out;
    }
    // The agents whose FAX date is the fixed day, in order of number. Empty means that the run
    // stamped nobody.
    QStringList faxDates() {
        return rows(u"SELECT 業者No FROM 業者マスタ WHERE FAX送信日='2016/06/14' ORDER BY 業者No"_qs);
    }
    // The 客付 tab with its list filled and the agents of the numbers marked.
    FlexGrid* tenantTab(fAgentMastEx* w, const QStringList& agentsMarked) {
        // The agent list has to be filled before its rows can be marked. The property search then
        // fills the second grid, which is returned for marking.
        selectTab(w, 2);
        w->GyosyaList_Get(GyosyaListQuery);
        FlexGrid* agents = w->gyosyaGrid();
        for (int r = 1; r < agents->Rows(); ++r)
            agents->setTextMatrix(r, agents->ColIndex(u"選択"_qs),
                                  agentsMarked.contains(agents->TextMatrix(r, agents->ColIndex(u"業者No"_qs))) ? u"■"_qs : u"□"_qs);
        w->DBQuery_Search(w->sqlBuilder()->Build(true, false, QString()), false);
        return w->bukkenGrid(1);
    }
};

} // namespace

TEST_F(AgentFaxRun, ListingSideSheetInThePreviewThenDateMarksAndStatus) {
    fAgentMastEx* w = openRegister();
    loadAgent(w, 7);
    FlexGrid* list = w->bukkenGrid(0);
    ASSERT_EQ(list->Rows(), 4);
    mark(list, {u"101"_qs, u"103"_qs});
    // The saved place is in twips, 15 to a pixel here: 1500, 3000, 15000 and 9000 become the 100,
    // 200, 1000 and 600 checked below. It has to be set before the click that opens the preview.
    WindowStateTable[10] = WindowPlacement{1500, 3000, 15000, 9000, 0};
    boxes.clear();
    w->ctl<QAbstractButton>(u"pbFax"_qs)->click();
    EXPECT_TRUE(boxes.isEmpty()) << boxes.join(u'\n').toStdString();
    ASSERT_EQ(previews().size(), 1);
    // the window's place: its frame's corner and its inside's size
    EXPECT_EQ(QRect(previews()[0]->pos(), previews()[0]->size()), QRect(100, 200, 1000, 600));
    const QList<QStringList> sheet = pages();
    ASSERT_EQ(sheet.size(), 1);
    for (const QString& text : {u"物件確認のお願い"_qs, u"元付商事　御中"_qs, u"03-77"_qs, u"物件101"_qs, u"物件103"_qs})
        EXPECT_TRUE(sheet[0].contains(text)) << text.toStdString();
    // 102 is in the list but not marked, so it must not reach the sheet.
    EXPECT_FALSE(sheet[0].contains(u"物件102"_qs));
    EXPECT_EQ(faxDates(), QStringList{u"7"_qs});
    EXPECT_TRUE(marked(w->bukkenGrid(0)).isEmpty());
    EXPECT_TRUE(w->statusPanelText(2).contains(u"FAX：【2016/06/14】"_qs)) << w->statusPanelText(2).toStdString();
    // A cursor left over here would mean that the busy cursor set for the run was not taken back.
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

// Goes through the checks in the order the run makes them: marks, properties still present,
// template. Each stop leaves the database and the remaining marks alone.
TEST_F(AgentFaxRun, StopsBeforeTheSheetKeepTheMarksAndStampNothing) {
    fAgentMastEx* w = openRegister();
    loadAgent(w, 7);
    FlexGrid* list = w->bukkenGrid(0);
    const QString title = u" FAX用紙作成"_qs;
    mark(list, {});
    boxes.clear();
    w->pbFax_Click();  // nothing marked
    // Deleted by another user after the list was filled: its mark goes, no sheet.
    mark(list, {u"101"_qs, u"102"_qs, u"103"_qs});
    // Deleted behind the list's back: the grid still shows both rows, so only a look into the
    // table can find out.
    db.execute(u"DELETE FROM T_取扱物件 WHERE 物件番号 IN (102,103)"_qs);
    w->pbFax_Click();
    // The deleted ones lose their marks and 101 keeps its own. The run still stops, so the user
    // sees what is left before a sheet is made.
    EXPECT_EQ(marked(list), QStringList{u"101"_qs});
    // The template missing.
    QFile::remove(folder.path(u"Temp\\Fax_Template.xlsx"_qs));
    // 101 is still marked and still exists, so this run passes the earlier checks and gets as far
    // as the template.
    w->pbFax_Click();
    // Four boxes from three runs: the second run reports each deleted property by itself.
    EXPECT_EQ(boxes, (QStringList{u"FAXする物件を選択してください！！"_qs + u'|' + title,
                                  u"物件番号：102は「削除」されています！！"_qs + u'|' + title,
                                  u"物件番号：103は「削除」されています！！"_qs + u'|' + title,
                                  u"FAX用紙がありません。"_qs + u'|' + title}));
    EXPECT_TRUE(previews().isEmpty());
    EXPECT_TRUE(faxDates().isEmpty());
    EXPECT_EQ(marked(list), QStringList{u"101"_qs});
    // An empty list.
    w->EmptyBukkenGrid(0);
    // Emptied so that the comparison below sees only the message for a list without rows.
    boxes.clear();
    w->pbFax_Click();
    EXPECT_EQ(boxes, QStringList{u"FAXする物件データがありません！！"_qs + u'|' + title});
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

// Three runs on the 客付 tab: two marked agents, no marked agent, and a sheet that cannot be made.
// Between them the previews are deleted, because pages() reads only a single one.
TEST_F(AgentFaxRun, TenantSidePagePerMarkedAgentAndASheetFailureStampsNothing) {
    addAgentRow(2, 2, u"客付一"_qs, u"03-2"_qs);
    addAgentRow(4, 2, u"客付三"_qs, u"03-4"_qs);
    fAgentMastEx* w = openRegister();
    FlexGrid* list = tenantTab(w, {u"2"_qs, u"4"_qs});
    // The heading and at least the two properties marked next.
    ASSERT_GE(list->Rows(), 3);
    mark(list, {u"101"_qs, u"102"_qs});
    // The source sheet of 101 is printed after the sheets when asked.
    const QString slot = AppEnv::nativePath(ImageObject().SlotFilePath(101, 0, 0, PublishFlag::No, 0));
    // Only 101 gets a source sheet, so the print after the FAX leaves out 102, although both are
    // on the FAX pages.
    QDir().mkpath(QFileInfo(slot).absolutePath());
    QFile(slot).open(QIODevice::WriteOnly);
    w->ctl<VbCheckBox>(u"chkStencilPrint"_qs)->setValue(1);
    boxes.clear();
    w->pbFax_Click();
    EXPECT_TRUE(boxes.isEmpty()) << boxes.join(u'\n').toStdString();
    const QList<QStringList> sheet = pages();
    // One page for each marked agent, in the order of their numbers here, and all in one preview.
    ASSERT_EQ(sheet.size(), 2);
    EXPECT_TRUE(sheet[0].contains(u"客付一"_qs));
    EXPECT_TRUE(sheet[1].contains(u"客付三"_qs));
    EXPECT_TRUE(sheet[1].contains(u"物件のご案内"_qs));
    // Each addressee of the run is stamped, not just the first.
    EXPECT_EQ(faxDates(), (QStringList{u"2"_qs, u"4"_qs}));
    EXPECT_EQ(docs.prints, QStringList{u"0/0 物件番号:101"_qs});
    EXPECT_TRUE(marked(w->bukkenGrid(1)).isEmpty());
    // Otherwise the next run would open a second preview and pages() would come back empty.
    for (QWidget* p : previews())
        delete p;

    // No agent marked: one page without addressee.
    db.execute(u"UPDATE 業者マスタ SET FAX送信日=''"_qs);
    // Fills the lists again, now with all agents unmarked, and takes the grid from there for
    // marking.
    list = tenantTab(w, {});
    mark(list, {u"101"_qs});
    w->ctl<VbCheckBox>(u"chkStencilPrint"_qs)->setValue(0);
    w->pbFax_Click();
    ASSERT_EQ(pages().size(), 1);
    EXPECT_FALSE(pages()[0].contains(u"客付一"_qs));
    for (QWidget* p : previews())
        delete p;

    // The configured sheet is not in the workbook: the error box, no date, marks kept.
    SettingsFile(SettingsPaths::sysDatFile()).write(u"FAX"_qs, u"KyakudukeSheet"_qs, u"ない用紙"_qs);
    list = tenantTab(w, {u"2"_qs});
    mark(list, {u"101"_qs});
    boxes.clear();
    w->pbFax_Click();
    ASSERT_EQ(boxes.size(), 1);
    // Only the beginning and the title are compared, since the description between them comes from
    // the report code.
    EXPECT_TRUE(boxes[0].startsWith(u"ErrNumer：9\r\nErrDescription："_qs)) << boxes[0].toStdString();
    EXPECT_TRUE(boxes[0].endsWith(u"|エラー情報"_qs));
    EXPECT_TRUE(previews().isEmpty());
    // The dates were blanked before the run without addressee. That they are still blank shows
    // that neither that run nor the failed one stamped an agent.
    EXPECT_TRUE(faxDates().isEmpty());
    // The mark stays, so the user can start again once the setting is put right.
    EXPECT_EQ(marked(w->bukkenGrid(1)), QStringList{u"101"_qs});
}

// Calls the two steps of the office route directly, without the button, and looks at the data each
// one hands to the automation.
TEST_F(AgentFaxRun, ExportWorkbookAndCoverDocumentForAnInstalledAutomation) {
    OfficeDouble office;
    // The instance is held as a plain pointer to a local object, so it has to be taken back before
    // this test ends.
    IOfficeAutomation::setInstance(&office);
    fAgentMastEx* w = openRegister();
    loadAgent(w, 7);
    mark(w->bukkenGrid(0), {u"101"_qs, u"103"_qs});
    const QString exported = faxWorkFile(u"export.xlsx"_qs);
    QDir().mkpath(QFileInfo(exported).absolutePath());
    // An export left from an earlier run. The double writes nothing, so if the file is gone
    // afterwards the register itself removed it.
    QFile stale(exported);
    ASSERT_TRUE(stale.open(QIODevice::WriteOnly));
    stale.close();
    // False means that the workbook was handed over. True, as at the end of this test, means that
    // there was nothing to export.
    EXPECT_FALSE(w->ExportFaxXls());
    EXPECT_FALSE(QFile::exists(exported));  // the old export is gone before the new one
    ASSERT_EQ(office.sheets.size(), 1);
    EXPECT_EQ(office.paths, QStringList{exported});
    const FaxExport::ExportSheet& sheet = office.sheets[0];
    // The heading row and one row for each of the two marked properties.
    ASSERT_EQ(sheet.Rows.size(), 3);
    // The first column is a single space in the heading and an empty box for ticking in each
    // property row.
    EXPECT_EQ(sheet.Rows[0].value(0), u" "_qs);
    EXPECT_EQ(sheet.Rows[1].value(0), u"□"_qs);
    EXPECT_TRUE(sheet.Rows[1].contains(u"物件101"_qs));
    EXPECT_TRUE(sheet.Rows[2].contains(u"物件103"_qs));
    EXPECT_EQ(sheet.Columns.value(0), u"B"_qs);

    // The path is only passed through to the double, so no such file is needed.
    w->MakeFaxDocument(u"/cover/Fax_M.dot"_qs);
    EXPECT_EQ(office.covers, QStringList{u"/cover/Fax_M.dot|"_qs + exported});
    // The bookmarks come in a fixed order. Here the third is the addressee and the fifth the FAX
    // number.
    ASSERT_EQ(office.bookmarks.size(), 7);
    EXPECT_EQ(office.bookmarks[2].Text, u"元付商事　御中"_qs);
    EXPECT_EQ(office.bookmarks[4].Text, u"03-77"_qs);

    // No item pattern for the tab: nothing is exported.
    db.execute(u"DELETE FROM 業者FAXマスタ WHERE 区分=0"_qs);
    // The pattern is spread over two tables, and both are emptied for this tab.
    db.execute(u"DELETE FROM 業者FAXリスト WHERE 区分=0"_qs);
    EXPECT_TRUE(w->ExportFaxXls());
    // Still the one sheet from the first call: the automation was not asked again.
    EXPECT_EQ(office.sheets.size(), 1);
    IOfficeAutomation::setInstance(nullptr);
}

TEST_F(AgentFaxRun, SourceSheetsAreNamedByCodeOrNumber) {
    // In this mode a property is named by its code if it has one. 103 has none and falls back to
    // its number.
    ConfigSetting.BCodeMode = 1;
    db.execute(u"UPDATE T_取扱物件 SET 物件コード='C-101' WHERE 物件番号=101"_qs);
    for (const int no : {101, 102, 103}) {
        if (no == 102)
            continue;  // no source sheet: left out without a word
        const QString slot = AppEnv::nativePath(ImageObject().SlotFilePath(no, 0, 0, PublishFlag::No, 0));
        QDir().mkpath(QFileInfo(slot).absolutePath());
        QFile(slot).open(QIODevice::WriteOnly);
    }
    fAgentMastEx* w = openRegister();
    loadAgent(w, 7);
    mark(w->bukkenGrid(0), {u"101"_qs, u"102"_qs, u"103"_qs});
    boxes.clear();
    w->pbStencilPrint_Click();
    EXPECT_TRUE(boxes.isEmpty()) << boxes.join(u'\n').toStdString();
    // One print call for all source sheets found, with their names joined by a comma in list
    // order.
    EXPECT_EQ(docs.prints, QStringList{u"0/0 物件コード:C-101,物件番号:103"_qs});
    // The setting is shared by the whole program and this fixture does not reset it, so the test
    // does.
    ConfigSetting.BCodeMode = 0;
}

// Runs the whole route from the button, without an automation double, and reads the two files it
// makes.
TEST_F(AgentFaxRun, TheOfficeRouteOpensTheExportWorkbookAndTheCoverPdf) {
    registerOffice(folder);
    FakeLauncher launcher;
    fAgentMastEx* w = openRegister();
    loadAgent(w, 7);
    // These controls belong to the office route and are shown only when it can be used.
    for (const QString& name : {u"pbFaxSet"_qs, u"chkFaxColor"_qs, u"pbFaxReportSet"_qs})
        EXPECT_FALSE(w->ctl<QWidget>(name)->isHidden()) << name.toStdString();
    mark(w->bukkenGrid(0), {u"101"_qs, u"103"_qs});
    boxes.clear();
    w->ctl<QAbstractButton>(u"pbFax"_qs)->click();
    EXPECT_TRUE(boxes.isEmpty()) << boxes.join(u'\n').toStdString();
    EXPECT_TRUE(previews().isEmpty());
    const QString workbook = faxWorkFile(u"export.xlsx"_qs);
    const QString cover = faxWorkFile(u"Fax_M.pdf"_qs);
    // Only the cover is opened for the user. The export workbook is made but stays in the work
    // folder.
    EXPECT_EQ(launcher.documents, QStringList{cover});

    XlsTemplateReport read;
    // The finished export is read back through the report class as if it were a template. The
    // report has to be started and a page begun on the first sheet before cells can be read.
    read.setTemplateFile(workbook);
    read.startReport();
    read.startPage(read.sheetNames().value(0));
    // Column first, then row, both from 0. Row 0 is the heading, rows 1 and 2 are the two
    // properties, and the empty row 3 shows that nothing follows them.
    EXPECT_EQ(read.cellValue(0, 0), u" "_qs);
    EXPECT_EQ(read.cellValue(0, 1), u"□"_qs);
    EXPECT_EQ(read.cellValue(0, 2), u"□"_qs);
    EXPECT_EQ(read.cellValue(0, 3), QString());
    QStringList second;
    // Which column holds the property's name depends on the item pattern, so both rows are
    // gathered across columns 1 to 19 and searched as a whole.
    for (int c = 1; c < 20; ++c)
        second << read.cellValue(c, 1) << read.cellValue(c, 2);
    EXPECT_TRUE(second.contains(u"物件101"_qs));
    EXPECT_TRUE(second.contains(u"物件103"_qs));
    EXPECT_FALSE(second.contains(u"物件102"_qs));

    // The cover is checked by its text, since the layout of a PDF gives no cells to look at.
    const QString text = pdfText(cover);
    for (const QString& t : {u"元付商事"_qs, u"御中"_qs, u"FAX:03-77"_qs, u"物件確認のお願い"_qs, u"物件101"_qs, u"物件103"_qs})
        EXPECT_TRUE(text.contains(t)) << t.toStdString() << "\n" << text.toStdString();
    EXPECT_EQ(faxDates(), QStringList{u"7"_qs});
    EXPECT_TRUE(marked(w->bukkenGrid(0)).isEmpty());
}

// Both conditions are needed. If either is missing, the same button makes the preview sheet
// instead, and the office controls are not shown.
TEST_F(AgentFaxRun, TheOfficeRouteNeedsTheProgramsAndOfficeUseModeZero) {
    struct Case {
        const char* name;
        bool programs;
        int officeUseMode;
        bool office;
    };
    const Case cases[] = {{"programs, mode 0", true, 0, true},
                          {"programs, mode 1", true, 1, false},
                          {"no programs, mode 0", false, 0, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The cases share one folder, so the registry written for an earlier case has to be
        // removed for the one without programs.
        if (c.programs)
            registerOffice(folder);
        else
            QFile::remove(folder.path(u"system\\registry.ini"_qs));
        // Settings files are cached. Without this the registry of the case before would still
        // count.
        IniFile::clearCache();
        SettingsFile(SettingsPaths::userFile(u"SysEnv.ini"_qs)).writeNumber(u"FAX"_qs, u"OfficeUseMode"_qs, c.officeUseMode);
        FakeLauncher launcher;
        fAgentMastEx* w = openRegister();
        loadAgent(w, 7);
        // isVisibleTo asks whether the button would show within this window, so the answer does
        // not depend on the window itself being on screen.
        EXPECT_EQ(w->ctl<QWidget>(u"pbFaxReportSet"_qs)->isVisibleTo(w), c.office);
        mark(w->bukkenGrid(0), {u"101"_qs});
        w->ctl<QAbstractButton>(u"pbFax"_qs)->click();
        // Exactly one of the two routes runs: either a document is opened or a preview appears,
        // never both.
        EXPECT_EQ(launcher.documents.size(), c.office ? 1 : 0);
        EXPECT_EQ(previews().size(), c.office ? 0 : 1);
        for (QWidget* p : previews())
            delete p;
        // The next case opens a register of its own, so the one that came up under the old
        // settings goes first.
        delete w;
    }
}

TEST_F(AgentFaxRun, TheOfficeRouteShowsTheProgressWindowWhileItExportsAndBuildsTheCover) {
    registerOffice(folder);
    WatchedOffice office;
    IOfficeAutomation::setInstance(&office);
    // Connects the message window to dAboutBox. WatchedOffice::state() looks at that box, so
    // without this step it would find none.
    MessageWindow::install(&dAboutBox::ShowWindow, &dAboutBox::CloseWindow);
    fAgentMastEx* w = openRegister();
    loadAgent(w, 7);
    mark(w->bukkenGrid(0), {u"101"_qs});
    // The progress window carries the text of the button as its title, so it is read from there
    // instead of being written out again.
    const QString title = w->ctl<QAbstractButton>(u"pbFax"_qs)->text();
    const QString shown = title + QStringLiteral("|物件データをFAX用紙に出力しています。");
    w->ctl<QAbstractButton>(u"pbFax"_qs)->click();
    // The same title and message in both steps: the window stays up from the export through to the
    // cover.
    EXPECT_EQ(office.seen, (QStringList{u"export: "_qs + shown, u"cover: "_qs + shown}));
    EXPECT_FALSE(dProgressBox::isLoaded());
    // The register must be usable again after the run.
    EXPECT_TRUE(w->isEnabled());

    // No item pattern for the tab: the window is gone before the message.
    db.execute(u"DELETE FROM 業者FAXマスタ WHERE 区分=0"_qs);
    db.execute(u"DELETE FROM 業者FAXリスト WHERE 区分=0"_qs);
    QStringList atMessage;
    // Replaces the handler that collects the boxes, because here it matters what is on screen at
    // the moment the message appears. The answer is given at once, so nothing waits for a user.
    MsgBox::setHandler([&](const MsgBox::Request& r) {
        atMessage << r.prompt + u'|' + WatchedOffice::state(u"message"_qs);
        return MsgBox::vbOK;
    });
    // Marked again, as the first run cleared the marks. Without one the run would stop at the
    // check before the pattern is looked for.
    mark(w->bukkenGrid(0), {u"101"_qs});
    w->ctl<QAbstractButton>(u"pbFax"_qs)->click();
    EXPECT_EQ(atMessage, QStringList{u"FAX用紙印刷設定が見つかりません。|message: none"_qs});
    EXPECT_FALSE(dProgressBox::isLoaded());
    // The office object lives only in this test, so its pointer must not stay behind.
    IOfficeAutomation::setInstance(nullptr);
}

// A paper the system can fill (a word-processing file) is copied with the bookmarks'
// texts and the table at its end; a bookmark the paper lacks is skipped. The paper
// itself stays as it was.
TEST_F(AgentFaxRun, TheOfficeRouteFillsTheTabsPaperDocument) {
    registerOffice(folder);
    const QString paper = folder.path(u"Temp\\Fax_M.docx"_qs);
    // Offers five bookmarks and leaves out one for the FAX number, which the run has to pass over
    // without an error.
    writePaper(paper, {u"Address"_qs, u"Company"_qs, u"To"_qs, u"From"_qs, u"Subject"_qs});
    const QString before = zipMember(paper, "word/document.xml");
    // Names the paper for the listing side and so takes the place of the Fax_M.dot that SetUp put
    // there.
    SettingsFile(SettingsPaths::sysDatFile()).write(u"YousiNini"_qs, u"Moto"_qs, u"Fax_M.docx"_qs);
    // The register has to read the setting just written, not a cached copy.
    IniFile::clearCache();
    FakeLauncher launcher;
    fAgentMastEx* w = openRegister();
    loadAgent(w, 7);
    mark(w->bukkenGrid(0), {u"101"_qs, u"103"_qs});
    boxes.clear();
    w->ctl<QAbstractButton>(u"pbFax"_qs)->click();
    EXPECT_TRUE(boxes.isEmpty()) << boxes.join(u'\n').toStdString();
    // The filled copy goes to the work folder under the paper's own name.
    const QString filled = ProcessFolders::path(u"fax"_qs) + u"Fax_M.docx"_qs;
    EXPECT_EQ(launcher.documents, QStringList{filled});
    const QString xml = zipMember(filled, "word/document.xml");
    // Looks at the markup as well as the words: the addressee keeps the bold type of its bookmark,
    // the table's heading row is marked to repeat on each page, and cells are centred vertically.
    for (const QString& t : {u"FAX送信票"_qs, u"<w:b/></w:rPr><w:t xml:space=\"preserve\">元付商事　御中</w:t>"_qs,
                             u"物件確認のお願い"_qs, u"<w:tblHeader/>"_qs, u"<w:vAlign w:val=\"center\"/>"_qs,
                             u"物件101"_qs, u"物件103"_qs})
        EXPECT_TRUE(xml.contains(t)) << t.toStdString() << "\n" << xml.toStdString();
    // The paper's sample texts in angle brackets, escaped as they stand in XML. They must have
    // given way to the agent's texts.
    for (const QString& t : {u"&lt;To&gt;"_qs, u"&lt;Subject&gt;"_qs, u"物件102"_qs})
        EXPECT_FALSE(xml.contains(t)) << t.toStdString();
    // the table stands after the filled text and before the section settings
    EXPECT_LT(xml.indexOf(u"物件確認のお願い"_qs), xml.indexOf(u"<w:tbl>"_qs));
    // In a word-processing file the section settings are the last element of the body, so a table
    // placed after them would make the document invalid.
    EXPECT_LT(xml.indexOf(u"</w:tbl>"_qs), xml.indexOf(u"<w:sectPr>"_qs));
    // The copy has to be declared as an ordinary document, or a word processor may refuse it.
    EXPECT_TRUE(zipMember(filled, "[Content_Types].xml").contains(u"wordprocessingml.document.main+xml"_qs));
    EXPECT_EQ(zipMember(paper, "word/document.xml"), before);
    EXPECT_EQ(faxDates(), QStringList{u"7"_qs});
}

// The tab's paper in the older binary form, as the desktop's office suite writes it, is
// filled the same way: the agent's texts in its bookmarks, the table at its end.
TEST_F(AgentFaxRun, TheOfficeSuitesConversionOfABinaryPaperIsFilled) {
    registerOffice(folder);
    QTemporaryDir bin;
    ASSERT_TRUE(bin.isValid());
    writePaper(bin.path() + u"/converted.docx"_qs, {u"To"_qs, u"Fax"_qs, u"Subject"_qs});
    const QString script = installPaperConverter(bin.path(), "convert");
    ASSERT_FALSE(script.isEmpty());
    FaxPaperDocument::setConverter(script, 20000);
    // Puts the converter path back to one that does not exist, even when a failed ASSERT leaves
    // the test early. The setting is static and would otherwise reach later tests.
    const auto restore = qScopeGuard([] { FaxPaperDocument::setConverter(u"/nonexistent/soffice"_qs); });
    ConvertingLauncher launcher;
    fAgentMastEx* w = openRegister();
    loadAgent(w, 7);
    mark(w->bukkenGrid(0), {u"101"_qs, u"103"_qs});
    boxes.clear();
    QTest::mouseClick(w->ctl<QAbstractButton>(u"pbFax"_qs), Qt::LeftButton);
    EXPECT_TRUE(boxes.isEmpty()) << boxes.join(u'\n').toStdString();
    ASSERT_EQ(launcher.started.size(), 1);
    // The converter is given the office's own paper by its absolute path, not a copy and not the
    // export.
    EXPECT_EQ(launcher.started[0].arguments.value(7), QFileInfo(folder.path(u"Temp\\Fax_M.dot"_qs)).absoluteFilePath());
    // The result keeps the paper's base name and takes the new ending: Fax_M.dot becomes
    // Fax_M.docx.
    const QString filled = faxWorkFile(u"Fax_M.docx"_qs);
    ASSERT_EQ(launcher.documents, QStringList{filled});
    const QString xml = zipMember(filled, "word/document.xml");
    for (const QString& t : {u"FAX送信票"_qs, u"元付商事　御中"_qs, u"03-77"_qs, u"物件確認のお願い"_qs, u"物件101"_qs, u"物件103"_qs})
        EXPECT_TRUE(xml.contains(t)) << t.toStdString() << "\n" << xml.toStdString();
    EXPECT_FALSE(xml.contains(u"物件102"_qs));
    EXPECT_EQ(faxDates(), QStringList{u"7"_qs});
}

// Without the tab's paper the office route stops before anything is made or stamped.
TEST_F(AgentFaxRun, WithoutThePaperTheOfficeRouteStampsNothing) {
    registerOffice(folder);
    // Only the paper is missing. The programs are registered, so the run still takes the office
    // route.
    QFile::remove(folder.path(u"Temp\\Fax_M.dot"_qs));
    FakeLauncher launcher;
    fAgentMastEx* w = openRegister();
    loadAgent(w, 7);
    mark(w->bukkenGrid(0), {u"101"_qs});
    boxes.clear();
    w->ctl<QAbstractButton>(u"pbFax"_qs)->click();
    EXPECT_EQ(boxes, QStringList{u"FAX用紙がありません。|"_qs + w->ctl<QAbstractButton>(u"pbFax"_qs)->text()});
    EXPECT_TRUE(launcher.documents.isEmpty());
    // No export was written, which shows that the paper is looked for before the workbook is made.
    EXPECT_FALSE(QFile::exists(faxWorkFile(u"export.xlsx"_qs)));
    EXPECT_TRUE(faxDates().isEmpty());
    EXPECT_EQ(marked(w->bukkenGrid(0)), QStringList{u"101"_qs});
}

TEST_F(AgentFaxRun, ACoverThatCannotBeOpenedIsReportedAndStampsNothing) {
    registerOffice(folder);
    FakeLauncher launcher;
    // Everything up to opening the finished cover works, and just that last step fails.
    launcher.succeed = false;
    fAgentMastEx* w = openRegister();
    loadAgent(w, 7);
    mark(w->bukkenGrid(0), {u"101"_qs});
    boxes.clear();
    w->ctl<QAbstractButton>(u"pbFax"_qs)->click();
    ASSERT_EQ(boxes.size(), 1);
    EXPECT_TRUE(boxes[0].startsWith(u"ErrNumer：429\r\nErrDescription：ファイルを開けませんでした。"_qs))
        << boxes[0].toStdString();
    // The date and the clearing of marks come after the cover has opened, so a failure there
    // leaves both as they were.
    EXPECT_TRUE(faxDates().isEmpty());
    EXPECT_EQ(marked(w->bukkenGrid(0)), QStringList{u"101"_qs});
}

// An office that brings its own binary template (.xls under the configured name, no
// .xlsx): the sheet in the preview is filled from it; a damaged, encrypted or older one
// is a missing template: the box, a log line, no preview, no FAX date, the marks kept.
TEST_F(AgentFaxRun, TheOfficesOwnBinaryTemplateAndDamagedOnesAsMissing) {
    // With the .xlsx gone, the .xls of the same name is the one the run finds.
    ASSERT_TRUE(QFile::remove(folder.path(u"Temp\\Fax_Template.xlsx"_qs)));
    const QString own = folder.path(u"Temp\\Fax_Template.xls"_qs);
    fAgentMastEx* w = openRegister();
    loadAgent(w, 7);
    FlexGrid* list = w->bukkenGrid(0);
    auto* fax = w->ctl<QAbstractButton>(u"pbFax"_qs);
    const QString title = u" FAX用紙作成"_qs;

    for (const DamagedWorkbook& damaged : damagedWorkbooks()) {
        // Writes each damaged version over the one before, so the register finds a different file
        // under the same name each time.
        ASSERT_TRUE(writeBytes(own, damaged.bytes));
        mark(list, {u"101"_qs});
        boxes.clear();
        QStringList warned;
        {
            // Collects warnings only while this object lives, that is, for the single click in
            // this block.
            cLogger2::Held held([&warned](int lv, const QString& msg, int, const QString&, const QString&) {
                if (lv == cLogger2::Warn)
                    warned << msg;
            });
            QTest::mouseClick(fax, Qt::LeftButton);
        }
        EXPECT_EQ(boxes, QStringList{u"FAX用紙がありません。"_qs + u'|' + title}) << damaged.name.toStdString();
        // One line for each click: the fault is neither passed over in silence nor reported twice.
        ASSERT_EQ(warned.size(), 1) << damaged.name.toStdString();
        // The box says the same for all of them, so the log line has to carry the reason for this
        // file.
        EXPECT_TRUE(warned[0].contains(damaged.why)) << warned[0].toStdString();
        EXPECT_TRUE(previews().isEmpty()) << damaged.name.toStdString();
        EXPECT_TRUE(faxDates().isEmpty()) << damaged.name.toStdString();
        EXPECT_EQ(marked(list), QStringList{u"101"_qs}) << damaged.name.toStdString();
        EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    }
    // If the list of samples came back empty, the loop above would pass without testing anything.
    // The fixed number prevents that.
    EXPECT_EQ(damagedWorkbooks().size(), 16);

    // QFile::copy does not overwrite, so the last damaged file has to go before the good one is
    // copied. The same window is used on, which shows that the failed runs left it working.
    ASSERT_TRUE(QFile::remove(own));
    ASSERT_TRUE(QFile::copy(binaryWorkbook("Fax_Template.xls"), own));
    mark(list, {u"101"_qs, u"103"_qs});
    boxes.clear();
    QTest::mouseClick(fax, Qt::LeftButton);
    EXPECT_TRUE(boxes.isEmpty()) << boxes.join(u'\n').toStdString();
    const QList<QStringList> sheet = pages();
    ASSERT_EQ(sheet.size(), 1);
    // The sheet shows the date without leading zeros, 2016/6/14, while the table is stamped with
    // 2016/06/14.
    for (const QString& text : {u"物件確認のお願い"_qs, u"元付商事　御中"_qs, u"03-77"_qs, u"2016/6/14"_qs, u"物件101"_qs, u"物件103"_qs})
        EXPECT_TRUE(sheet[0].contains(text)) << text.toStdString();
    EXPECT_FALSE(sheet[0].contains(u"物件102"_qs));
    // Texts beginning with two asterisks are the template's place marks. One left on the page
    // would be a field that was not filled.
    for (const QString& text : sheet[0])
        EXPECT_FALSE(text.startsWith(u"**")) << text.toStdString();
    EXPECT_EQ(faxDates(), QStringList{u"7"_qs});
    EXPECT_TRUE(marked(list).isEmpty());
}
