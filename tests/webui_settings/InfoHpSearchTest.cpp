// The search-condition page of the website basic settings window's display tab, opened
// from the upload window's menu: the page lists of the three kinds, their name box, the
// display and class cells, what OK stores, the CSV export and the group window.
#include <QComboBox>
#include <QDialog>
#include <QFile>
#include <QTabWidget>
#include <QScrollBar>
#include <QTest>
#include <QTimer>

#include "core/config/SysFile_homepage.h"
#include "platform/controls/VbTextBox.h"
#include "platform/dialogs/FileChooser.h"
#include "platform/os/AppEnv.h"
#include "platform/text/TextCodec.h"
#include "property/search/cSQLEstBuilder.h"
#include "property/search/fEstSrchEx.h"
#include "support/ModalDialogs.h"
#include "ui/grid/FlexGrid.h"
#include "webui/fSearchGr.h"
#include "webui_settings/InfoHpFixture.h"

namespace HpWinTest {
namespace {

// Drives the real settings window against a test database and checks both the grid cells on screen
// and the rows left behind. The tests mostly run in one order: insert rows with addPage, open the
// window with openOnPages, act through the mouse and button helpers, then compare cells() or
// stored(). Rows have to be inserted before the window opens, because it fills its grids from the
// table; later inserts or updates imitate changes made elsewhere while it is open. Window,
// database and recorded message boxes come from the base fixture and are shared by the helpers.
class InfoHpSearch : public InfoHp {
protected:
    void TearDown() override {
        // The CSV test installs a handler that captures its local variables by reference. They are
        // gone once the test body ends, so the handler is dropped before the base fixture tears
        // the window down.
        FileChooser::setSaveHandler({});
        InfoHp::TearDown();
    }
    // A saved property search published as a page (classes: 分類, or Null when negative).
    void addPage(int number, int kind, int order, const QString& title, const QString& name,
                 const QString& file, bool shown, int classes, bool page = true) {
        // The values are bound in column order, which differs from the parameter order: title
        // comes before kind, and page before shown. A negative classes value becomes Null, so a
        // test that needs a real negative number in the table has to update the row afterwards.
        db.execute(QStringLiteral("INSERT INTO 検索条件マスタ (番号, 物件モード, タイトル, 検索SQL, "
                                  "物件種別, 並び順, 表示名, ファイル名, ページ公開, HP表示, 分類) "
                                  "VALUES (?, True, ?, 'SELECT * FROM T_取扱物件', ?, ?, ?, ?, ?, ?, ?)"),
                   {number, title, kind, order, name, file, page, shown,
                    classes < 0 ? QVariant() : QVariant(classes)});
    }
    void addFeatured(int kind, int no, const QString& file) {
        db.execute(QStringLiteral("INSERT INTO 特選マスタ (切替フラグ, 特選No, 特選名称, ファイル名, HP表示) "
                                  "VALUES (?, ?, 'x', ?, True)"),
                   {kind, no, file});
    }
    void openOnPages() {
        // The setting is saved before the window is opened, so that the window loads with it.
        HpGeneralSetting.SearchList = 1;
        SysFile::SaveHomepage();
        openFromMenu();
        auto* tabs = field<QTabWidget>(QStringLiteral("ssSys"));
        // The tab is found by its key property, so the test doesn't depend on tab order or
        // captions.
        for (int i = 0; i < tabs->count(); ++i)
            if (tabs->widget(i)->property("key").toString() == u"HP_APPEAR")
                tabs->setCurrentIndex(i);
        field<QPushButton>(QStringLiteral("ssMode(2)"))->click();
        // Runs the pending show and layout events, since clickCell later takes its click position
        // from the grid's geometry.
        QApplication::processEvents();
    }
    FlexGrid* grid(int kind) { return field<FlexGrid>(QStringLiteral("VsSearch(%1)").arg(kind)); }
    void chooseKind(int kind) {
        auto* c = field<QComboBox>(QStringLiteral("CombMode"));
        // Qt doesn't emit activated when the index is set from code, only on a user's choice, so
        // the signal is emitted by hand to run the window's handler.
        c->setCurrentIndex(kind);
        emit c->activated(kind);
    }
    void clickCell(FlexGrid* g, int row, const QString& key) {
        // FlexGrid counts rows and columns from 1, with row 0 as the header, while the model
        // counts from 0 and leaves the header out. Grid row 2 is therefore model row 1. The cell
        // must be scrolled into view, or the click lands outside the viewport.
        const QRect cell = g->visualRect(g->model()->index(row - 1, g->ColIndex(key) - 1));
        QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, cell.center());
    }
    void typeName(FlexGrid* g, int row, const QString& key, const QString& name) {
        auto* box = field<VbTextBox>(QStringLiteral("txtFileNameS"));
        // Emptied before the click, so text left from an earlier entry can't pass for the new one,
        // and nothing the click itself loads is lost.
        box->clear();
        clickCell(g, row, key);
        // A fatal assertion in a helper leaves just the helper: the calling test goes on and fails
        // again at its own checks.
        ASSERT_TRUE(box->isVisible());
        box->setText(name);
        // Return commits the entry; the name checks and their message boxes run before this call
        // comes back.
        QTest::keyClick(box, Qt::Key_Return);
    }
    // Joins the display cell and the three class cells of a row. The class number is a sum of
    // 通常=1, 商談中=2 and 成約=4, so a shown page with 5 reads 表示,表示,非表示,表示.
    QString cells(FlexGrid* g, int row) {
        QStringList out;
        for (const char16_t* key : {u"HP表示", u"通常", u"商談中", u"成約"})
            out << g->TextMatrix(row, g->ColIndex(QString::fromUtf16(key)));
        return out.join(u',');
    }
    QStringList stored() {
        // Reads the table and not the grid, so it shows what was really written. IIf turns the
        // flag into 1 or 0; the order is by 番号, not by 並び順 as in the grid.
        return rows(QStringLiteral("SELECT 番号 & ':' & 表示名 & ':' & ファイル名 & ':' & "
                                   "IIf(HP表示,'1','0') & ':' & 分類 FROM 検索条件マスタ ORDER BY 番号"));
    }
};

TEST_F(InfoHpSearch, PagesOfEachKindShowTheirClassesAndGoBackUnchanged) {
    addPage(3, 0, 2, QStringLiteral("駅近"), QStringLiteral("駅近物件"), QStringLiteral("search3"), true, 5);
    // Null classes show as three hidden cells, and OK writes them back as 0, which is the one
    // value that changes in this test.
    addPage(7, 0, 1, QStringLiteral("新築"), QStringLiteral("新築物件"), QStringLiteral("search7"), false,
            -1);
    addPage(8, 0, 3, QStringLiteral("非公開"), QString(), QStringLiteral("search8"), true, 7, false);
    addPage(9, 1, 1, QStringLiteral("店舗"), QStringLiteral("店舗"), QStringLiteral("search9"), true, 6);
    openOnPages();
    FlexGrid* g = grid(0);
    // Rows() counts the header, so 3 means two listed pages.
    ASSERT_EQ(g->Rows(), 3); // the unpublished search is not listed; 並び順 order
    EXPECT_EQ(g->TextMatrix(1, g->ColIndex(QStringLiteral("タイトル"))), u"新築");
    EXPECT_EQ(cells(g, 1), u"非表示,非表示,非表示,非表示");
    EXPECT_EQ(cells(g, 2), u"表示,表示,非表示,表示");
    EXPECT_EQ(cells(grid(1), 1), u"表示,非表示,表示,表示");
    EXPECT_EQ(grid(2)->Rows(), 1);
    EXPECT_TRUE(g->ColHidden(g->ColIndex(QStringLiteral("番号"))));
    EXPECT_TRUE(g->ColHidden(g->ColIndex(QStringLiteral("SQL"))));
    ok();
    ASSERT_TRUE(settings.isNull());
    // Page 8 was never listed, so it keeps its blank display name; a listed page would have been
    // given one.
    EXPECT_EQ(stored(),
              (QStringList{QStringLiteral("3:駅近物件:search3:1:5"), QStringLiteral("7:新築物件:search7:0:0"),
                           QStringLiteral("8::search8:1:7"), QStringLiteral("9:店舗:search9:1:6")}));
}

TEST_F(InfoHpSearch, StoredClassValuesOutsideTheBitsAreTakenOffFromTheTop) {
    // Each class value is subtracted from the highest down if it still fits. 8 gives 8-4=4, 4-2=2,
    // 2-1=1, so all three are shown and 1 is left over; -1 fits none. Testing bits would give the
    // opposite for both: nothing for 8 and everything for -1.
    const struct {
        int classes;
        const char16_t* cells;  // HP表示,通常,商談中,成約
    } cases[] = {
        {4, u"表示,非表示,非表示,表示"},
        {3, u"表示,表示,表示,非表示"},
        {8, u"表示,表示,表示,表示"},
        {-1, u"表示,非表示,非表示,非表示"},
    };
    for (int i = 0; i < int(std::size(cases)); ++i) {
        addPage(i + 1, 0, i + 1, QStringLiteral("T%1").arg(i), QStringLiteral("N%1").arg(i), QStringLiteral("s%1").arg(i), true,
                std::max(cases[i].classes, 0));
        // addPage would turn -1 into Null, so it gets 0 at first and the real value is written
        // here.
        db.execute(QStringLiteral("UPDATE 検索条件マスタ SET 分類=? WHERE 番号=?"), {cases[i].classes, i + 1});
    }
    openOnPages();
    FlexGrid* g = grid(0);
    ASSERT_EQ(g->Rows(), int(std::size(cases)) + 1);
    for (int i = 0; i < int(std::size(cases)); ++i) {
        SCOPED_TRACE(cases[i].classes);
        EXPECT_EQ(cells(g, i + 1), QString::fromUtf16(cases[i].cells));
    }
    for (const char* name : {"pbSettingSearch", "pbExpression", "pbAllSrcUpHp", "pbAllNonSrcUpHp"})
        EXPECT_FALSE(field<QPushButton>(QLatin1String(name))->icon().isNull()) << name;
}

TEST_F(InfoHpSearch, NamesAreCheckedAgainstSymbolsFeaturedListsAndOtherPages) {
    // Featured lists have file names of their own, and a page name must not collide with them,
    // even when it is typed as a display name.
    addFeatured(0, 0, QStringLiteral("toku"));
    addPage(1, 0, 1, QStringLiteral("A"), QStringLiteral("表示A"), QStringLiteral("fileA"), true, 1);
    addPage(2, 2, 1, QStringLiteral("P"), QStringLiteral("表示P"), QStringLiteral("fileP"), true, 1);
    openOnPages();
    FlexGrid* g = grid(0);
    struct Case {
        const char16_t* key;
        const char16_t* typed;
        const char16_t* prompt; // nullptr: accepted
        const char16_t* title;
    };
    // The cases run in order on the same row, so an accepted name stays for the next one. The
    // page's own name fileA is no duplicate, and FILEP passes beside fileP because the comparison
    // is case-sensitive.
    for (const Case& c :
         {Case{u"ファイル名", u"a:b",
               u"ファイル名に使用できない記号が含まれています。\r\n/\\*<>$,:?|'[]!#()\"",
               u"ファイル名使用不可"},
          Case{u"表示名", u"a:b", u"表示名に使用できない記号が含まれています。\r\n/\\*<>$,:?|'[]!#()\"",
               u"表示名使用不可"},
          Case{u"表示名", u"toku",
               u"既に同じ名前のファイル名が存在します。\r\n違うファイル名に変更してください。",
               u"同一ファイル名使用不可"},
          Case{u"ファイル名", u"fileP",
               u"既に同じ名前のファイル名が存在します。\r\n違うファイル名に変更してください。",
               u"同一ファイル名使用不可"},
          Case{u"表示名", u"表示P", u"既に同じ名前の表示名が存在します。\r\n違う表示名に変更してください。",
               u"同一表示名使用不可"},
          Case{u"ファイル名", u"fileA", nullptr, nullptr}, Case{u"ファイル名", u"FILEP", nullptr, nullptr},
          Case{u"表示名", u" 駅 近 ", nullptr, nullptr}}) {
        // Cleared for each case so that the count of one below covers this entry alone.
        boxes.clear();
        const QString key = QString::fromUtf16(c.key);
        typeName(g, 1, key, QString::fromUtf16(c.typed));
        if (c.prompt) {
            ASSERT_EQ(boxes.size(), 1) << QString::fromUtf16(c.typed).toStdString();
            EXPECT_EQ(boxes[0].prompt, QString::fromUtf16(c.prompt));
            EXPECT_EQ(boxes[0].title, QString::fromUtf16(c.title));
            // A refused name must not reach the cell.
            EXPECT_NE(g->TextMatrix(1, g->ColIndex(key)), QString::fromUtf16(c.typed));
        } else {
            EXPECT_TRUE(boxes.isEmpty()) << QString::fromUtf16(c.typed).toStdString();
            EXPECT_EQ(g->TextMatrix(1, g->ColIndex(key)), QString::fromUtf16(c.typed));
        }
    }
    ok();
    // The cell kept the outer spaces of the typed name; storing trims them and leaves the inner
    // one.
    EXPECT_EQ(stored()[0], u"1:駅 近:FILEP:1:1");
}

// The name box stands over its cell: a scroll of the grid sideways, as well as up or
// down, hides it.
TEST_F(InfoHpSearch, AScrollOfAPageGridEitherWayHidesTheNameBox) {
    for (int i = 1; i <= 30; ++i)
        addPage(i, 0, i, QStringLiteral("T%1").arg(i), QStringLiteral("表示%1").arg(i), QStringLiteral("file%1").arg(i), true, 1);
    openOnPages();
    FlexGrid* g = grid(0);
    // Thirty pages overflow the grid downwards; the narrow width makes it overflow sideways too,
    // so both bars have a range to move in.
    g->setFixedWidth(160);
    QApplication::processEvents();
    auto* box = field<VbTextBox>(QStringLiteral("txtFileNameS"));
    for (QScrollBar* bar : {g->horizontalScrollBar(), g->verticalScrollBar()}) {
        // Brings the cell back into view after the previous bar's scroll, as clickCell can't hit a
        // cell outside the viewport.
        g->scrollTo(g->model()->index(1, g->ColIndex(QStringLiteral("ファイル名")) - 1));
        clickCell(g, 2, QStringLiteral("ファイル名"));
        ASSERT_TRUE(box->isVisible());
        ASSERT_GT(bar->maximum(), 0);
        // Moves to whichever end the bar is not at. Setting the value it already has would emit no
        // signal, and the box would rightly stay.
        bar->setValue(bar->value() > 0 ? 0 : bar->maximum());
        EXPECT_FALSE(box->isVisible()) << (bar == g->horizontalScrollBar() ? "sideways" : "up or down");
    }
}

TEST_F(InfoHpSearch, ClearedNamesTakeTheTitleAndAFreeFileName) {
    addPage(1, 1, 1, QStringLiteral("一"), QStringLiteral("一"), QStringLiteral("a"), true, 1);
    addPage(2, 1, 2, QStringLiteral("二"), QStringLiteral("二"), QStringLiteral("tokusen3"), true, 1);
    addPage(3, 1, 3, QStringLiteral("三の題"), QStringLiteral("三"), QStringLiteral("c"), true, 1);
    addPage(4, 1, 4, QStringLiteral("四"), QStringLiteral("四"), QStringLiteral("d"), true, 1);
    openOnPages();
    chooseKind(1);
    FlexGrid* g = grid(1);
    typeName(g, 3, QStringLiteral("表示名"), QString());
    typeName(g, 3, QStringLiteral("ファイル名"), QString());
    // Done after the window has loaded, so page 1 is still in the grid when OK runs.
    db.execute(QStringLiteral("UPDATE 検索条件マスタ SET ページ公開=False WHERE 番号=1")); // no longer a page
    ok();
    ASSERT_TRUE(settings.isNull());
    // Row 3 would be "tokusen3", which row 2 uses: it takes the next free one. The page
    // that is no longer published is not written.
    EXPECT_EQ(stored(), (QStringList{QStringLiteral("1:一:a:1:1"), QStringLiteral("2:二:tokusen3:1:1"),
                                     QStringLiteral("3:三の題:tokusen4:1:1"), QStringLiteral("4:四:d:1:1")}));
}

TEST_F(InfoHpSearch, ButtonsChangeOnlyTheShownKind) {
    addPage(1, 0, 1, QStringLiteral("A"), QStringLiteral("A"), QStringLiteral("a"), true, 1);
    addPage(2, 1, 1, QStringLiteral("B"), QStringLiteral("B"), QStringLiteral("b"), true, 1);
    addPage(3, 1, 2, QStringLiteral("C"), QStringLiteral("C"), QStringLiteral("c"), false, 0);
    openOnPages();
    chooseKind(1);
    field<QPushButton>(QStringLiteral("pbAllNonSrcUpHp"))->click();
    EXPECT_EQ(cells(grid(1), 1), u"非表示,非表示,非表示,非表示");
    EXPECT_EQ(cells(grid(0), 1), u"表示,表示,非表示,非表示");
    // Switches 商談中 and 成約 on for all rows of the shown kind and leaves HP表示 and 通常 alone, so both
    // rows end with 2+4=6.
    field<QPushButton>(QStringLiteral("pbExpression"))->click();
    EXPECT_EQ(cells(grid(1), 2), u"非表示,非表示,表示,表示");
    chooseKind(0);
    // The on/off state belongs to the button and not to the kind: this click on kind 0 is the
    // second one and hides, though kind 0 was never switched on.
    field<QPushButton>(QStringLiteral("pbExpression"))
        ->click(); // the second click hides, also after the switch
    EXPECT_EQ(cells(grid(0), 1), u"表示,表示,非表示,非表示");
    clickCell(grid(0), 1, QStringLiteral("成約"));
    // A click on a title cell toggles nothing; the 成約 click before it adds 4 to the stored 1,
    // giving 5.
    clickCell(grid(0), 1, QStringLiteral("タイトル"));
    EXPECT_EQ(cells(grid(0), 1), u"表示,表示,非表示,表示");
    ok();
    EXPECT_EQ(stored(), (QStringList{QStringLiteral("1:A:a:1:5"), QStringLiteral("2:B:b:0:6"),
                                     QStringLiteral("3:C:c:0:6")}));
}

TEST_F(InfoHpSearch, PageListCsvLeavesOutTheHiddenColumns) {
    // The suggested file name starts with the date as yyMMdd, so the clock is fixed to make it
    // 161216.
    Clock::setFixed(QDateTime(QDate(2016, 12, 16), QTime(9, 0)));
    addPage(4, 1, 1, QStringLiteral("店舗,事務所"), QStringLiteral("店舗"), QStringLiteral("search4"), true,
            5);
    openOnPages();
    chooseKind(1);
    FileChooser::SaveRequest asked;
    const QString target = folder.path(QStringLiteral("Output/pages.csv"));
    QDir().mkpath(QFileInfo(target).absolutePath());
    // Stands in for the save dialog: it records the request and returns the target path, so the
    // click doesn't wait for a user.
    FileChooser::setSaveHandler([&](const FileChooser::SaveRequest& r) {
        asked = r;
        return target;
    });
    field<QPushButton>(QStringLiteral("pbCSV"))->click();
    EXPECT_EQ(asked.fileName, u"161216【 事業用 】-検索条件表示一覧.csv");
    QFile f(target);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // The file is CP932 with CRLF line ends. Header names are all quoted, but a value is quoted
    // here just where it contains a comma; 番号 and SQL don't appear.
    EXPECT_EQ(f.readAll(),
              TextCodec::toCp932(QStringLiteral(
                  "\"タイトル\",\"表示名\",\"ファイル名\",\"HP表示\",\"通常\",\"商談中\",\"成約\"\r\n"
                  "\"店舗,事務所\",店舗,search4,表示,表示,非表示,表示\r\n")));
}

TEST_F(InfoHpSearch, GroupButtonOpensTheGroupWindowModally) {
    fSearchGr::registerWindow();
    openOnPages();
    QString opened;
    // the group window's load lets events run before its modal loop: wait for the dialog
    TestDialogs::whenModal<QDialog>([&](QDialog* dialog) {
        opened = dialog->objectName();
        dialog->reject();
    });
    field<QPushButton>(QStringLiteral("pbSettingSearch"))->click();
    EXPECT_EQ(opened, u"fSearchGr");
    EXPECT_TRUE(settings->isVisible());
}

// A new page starts with no conditions: the items file and the user's quick-search grid
// file of an earlier search both go.
TEST_F(InfoHpSearch, NewPageRemovesTheItemsAndTheQuickSearchGridFiles) {
    openOnPages();
    const QString items = AppEnv::nativePath(settings->SearchItemsFile());
    const QString grid = AppEnv::nativePath(fEstSrchEx::SearchGridFile());
    // Both files are created first, otherwise the checks that they are gone would pass without
    // anything being removed. Each QFile closes at the end of its pass, before the button is
    // clicked.
    for (const QString& path : {items, grid}) {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("Q5TavEstSrchGrid 1\n101\n");
    }
    field<QPushButton>(QStringLiteral("pbMakeSearch"))->click();
    EXPECT_FALSE(QFile::exists(items));
    EXPECT_FALSE(QFile::exists(grid));
    if (fEstSrchEx* search = fEstSrchEx::loaded())
        search->pbClose_Click();
}

TEST_F(InfoHpSearch, NewPageOpensTheSearchWindowOnThePublicConditionOfTheKind) {
    addPage(7, 1, 1, QStringLiteral("店舗"), QStringLiteral("店舗"), QStringLiteral("search7"), true, 1);
    openOnPages();
    chooseKind(1);
    // This name and the HP表示 click after it are never saved with OK; they exist in the grid alone,
    // which the end of the test relies on.
    typeName(grid(1), 1, QStringLiteral("表示名"), QStringLiteral("未保存の名前"));
    clickCell(grid(1), 1, QStringLiteral("HP表示"));
    field<QPushButton>(QStringLiteral("pbMakeSearch"))->click();
    fEstSrchEx* search = fEstSrchEx::loaded();
    ASSERT_NE(search, nullptr);
    EXPECT_TRUE(search->isVisible());
    EXPECT_FALSE(settings->isVisible());
    EXPECT_EQ(search->Syubetu(), 1);
    EXPECT_TRUE(search->ForcePublish);
    EXPECT_FALSE(search->TabVisible);
    EXPECT_EQ(search->FileName[3], u"search7");
    EXPECT_EQ(search->SearchFilePath(), settings->SearchItemsFile());
    cSQLEstBuilder* builder = search->SQLBuilder();
    ASSERT_NE(builder, nullptr);
    // What the search window holds of the hand-over (it sorts by its own default columns).
    EXPECT_EQ(builder->ClassPattern(), 0);
    // The starting condition depends on the kind: kind 1 accepts 公開オプション 0 or 2, while kind 0
    // accepts 0 alone, as the reopening test shows.
    EXPECT_EQ(builder->WhereParts().trimmed(),
              u"WHERE HP公開=True AND (公開オプション=0 OR 公開オプション=2)");
    // Meanwhile the search window stores a new page; closing it lists it and keeps the
    // unsaved edits of the page listed before.
    addPage(8, 1, 2, QStringLiteral("事務所"), QStringLiteral("事務所"), QStringLiteral("search8"), false, 0);
    search->pbClose_Click();
    EXPECT_TRUE(settings->isVisible());
    FlexGrid* g = grid(1);
    ASSERT_EQ(g->Rows(), 3);
    EXPECT_EQ(g->TextMatrix(1, g->ColIndex(QStringLiteral("表示名"))), u"未保存の名前");
    // The table still says shown for this page, so 非表示 proves that the refreshed list kept the
    // edit and didn't reload the row.
    EXPECT_EQ(cells(g, 1), u"非表示,表示,非表示,非表示");
    EXPECT_EQ(g->TextMatrix(2, g->ColIndex(QStringLiteral("タイトル"))), u"事務所");
    // Closing brings the settings window back but leaves the search window loaded, so it is
    // unloaded here to keep it out of later tests.
    search->Unload();
}

TEST_F(InfoHpSearch, ListedPageReopensWithItsStoredClassAndConditions) {
    struct Case {
        const char* stored; // cobClass of the stored file; nullptr: no file
        int pattern;
        const char16_t* where;
    };
    // The stored cobClass is mapped to another number for the builder: 1 gives 7, 2 gives 8 and 5
    // gives 0. Without a conditions file the page's own SQL is not used either, and the search
    // starts from the public condition of kind 0.
    for (const Case& c :
         {Case{"1", 7, u"WHERE 物件種別=0"}, Case{"2", 8, u"WHERE 物件種別=0"},
          Case{"5", 0, u"WHERE 物件種別=0"}, Case{nullptr, 0, u"WHERE HP公開=True AND 公開オプション=0"}}) {
        db.execute(QStringLiteral("DELETE FROM 検索条件マスタ"));
        addPage(12, 0, 1, QStringLiteral("駅近"), QStringLiteral("駅近"), QStringLiteral("search12"), true,
                1);
        db.execute(QStringLiteral("UPDATE 検索条件マスタ SET 検索SQL='SELECT * FROM T_取扱物件 WHERE "
                                  "物件種別=0 ORDER BY 賃料 DESC'"));
        // The file is named after page number 12. It is removed first so that the last case
        // doesn't find the one written by the case before.
        QFile::remove(folder.path(QStringLiteral("system/find/b12.ini")));
        if (c.stored)
            touch(QStringLiteral("system/find/b12.ini"),
                  QByteArray("[Items]\r\ncobClass=") + c.stored + "\r\n");
        openOnPages();
        FlexGrid* g = grid(0);
        // Model row 0 is the first page, grid row 1; the double click on it reopens the page.
        const QRect cell = g->visualRect(g->model()->index(0, g->ColIndex(QStringLiteral("タイトル")) - 1));
        QTest::mouseDClick(g->viewport(), Qt::LeftButton, {}, cell.center());
        fEstSrchEx* search = fEstSrchEx::loaded();
        ASSERT_NE(search, nullptr) << c.pattern;
        cSQLEstBuilder* builder = search->SQLBuilder();
        EXPECT_EQ(builder->ClassPattern(), c.pattern) << (c.stored ? c.stored : "none");
        EXPECT_EQ(builder->WhereParts().trimmed(), QString::fromUtf16(c.where))
            << (c.stored ? c.stored : "none");
        EXPECT_EQ(search->SearchFilePath(), settings->SearchItemsFile());
        search->pbClose_Click();
        search->Unload();
        settings->close();
        // A deferred delete waits for the event loop, which this loop never returns to. Sending it
        // here destroys the closed window before the next pass opens a new one.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

TEST_F(InfoHpSearch, TwoWindowsUseTwoConditionsFiles) {
    openOnPages();
    fInfoHp other;
    // Both paths contain the same base name, yet they must differ, or two open windows would
    // overwrite each other's conditions.
    EXPECT_NE(other.SearchItemsFile(), settings->SearchItemsFile());
    EXPECT_TRUE(settings->SearchItemsFile().contains(QStringLiteral("EstSrchItems.ini")));
}

} // namespace
} // namespace HpWinTest
