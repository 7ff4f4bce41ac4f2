// The matching window's appearance filter, list print and guide sheet, driven through
// the window's controls offscreen with the report window's inputs caught by a spy;
// the work tables they use (TEMP 抜取表, the guide tables, マッチング物件リスト of the
// work database).
#include <tuple>
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QTimer>
#include <QFile>
#include <QFileInfo>
#include <QFrame>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include "core/config/ConfigSetting.h"
#include "core/config/WindowPlacement.h"
#include "core/shellkt/mShellKt_db.h"
#include "shell/startup/cCreateUserDatabase.h"
#include "matching/window/fCustMatch.h"
#include "matching/wish/fKibouPrev.h"
#include "platform/db/Connection.h"
#include "platform/db/Recordset.h"
#include "platform/dialogs/MessageService.h"
#include "platform/os/AppEnv.h"
#include "platform/vb/Clock.h"
#include "print/report/ReportSettings.h"
#include "print/report/fEstRept.h"
#include "support/ProcessRace.h"
#include "support/QueryRows.h"
#include "support/TempAppFolder.h"
#include "support/TopLevelWindows.h"
#include "ui/WindowRegistry.h"
#include "ui/grid/FlexGrid.h"
#include "ui/grid/cVFCheckGrid.h"

#include "MatchingWindowFixture.h"

namespace {

// A picture code of 29 characters with "1" at the given 1-based positions.
QString code(std::initializer_list<int> ones) {
    // code({1, 4}) gives "1001" followed by 25 zeros, and code({}) gives 29 zeros, a property
    // without pictures.
    QString c(29, u'0');
    for (int p : ones)
        c[p - 1] = u'1';
    return c;
}

// One row for fill(). The mark is the text of the 送信 column, and an empty one means the row is not
// chosen.
struct MatchRow {
    qint64 no;
    QString code;
    QString publish;
    QString mark;
};

// Name of the environment variable that carries the output path to a worker process.
// ExtractPrintWorker reads it by the same literal, so the two must change together.
const QString kWorkerVariable = QStringLiteral("EXTRACT_PRINT_WORKER");

// Fixture for tests that click the window's own buttons and then look at two records of the
// outcome: `calls`, with one entry for each report opened, and the `messages` and `titles` of the
// boxes shown. The clock and the user name are fixed because both end up in the name of the guide
// table.
class WorkListPrint : public MatchingWindowFixture<> {
protected:
    WorkListPrint() : MatchingWindowFixture(QDateTime(QDate(2016, 6, 14), QTime(9, 5, 7))) {}

    void SetUp() override {
        // The name is set before the base fixture sets up, so everything done there already sees
        // this user. Its hyphen is deliberate: the guide table must come out as "taro".
        AppEnv::setUserName(QStringLiteral("ta-ro"));
        MatchingWindowFixture::SetUp();
        // The hook captures the fixture itself, so TearDown has to remove it before this object
        // goes away.
        fEstRept::setOpenHook([this](const ReportCall& c) { calls << c; });
        // The rents do not follow the numbers. Ascending rent gives 101, 104, 102, 103, so a list
        // sorted by number can be told from one sorted by rent.
        addProperty(101, 50000);
        addProperty(102, 80000);
        addProperty(103, 120000);
        addProperty(104, 60000);
        // Customer 7 starts with one property already sent, which gives the send list its single
        // row. Customer 8, used in one guide test, has none.
        db.execute(QStringLiteral("INSERT INTO 送信済みリスト (顧客番号,物件番号,物件名) VALUES (7,104,'送った物件')"));
        // The two list patterns differ in paper and in items, so the items handed to the report
        // show which was used. 徒歩2 is there for the WalkMode test.
        addPattern(2, false, 1, QStringLiteral("Ａ４標準"), QStringLiteral("物件番号,物件名,徒歩2"));
        addPattern(2, true, 2, QStringLiteral("Ｂ４標準"), QStringLiteral("物件番号,賃料"));
        addPattern(5, false, 0, QStringLiteral("案内"), QStringLiteral("物件番号,物件名"));
        request.Wishes = std::make_shared<WishArray>();
        request.Customer = MatchingCustomer{7, QStringLiteral("山田"), QString(), QString(), QString()};
    }
    void TearDown() override {
        MatchingWindowFixture::TearDown();
        fEstRept::setOpenHook({});
        AppEnv::setUserName(QString());
    }

    void addProperty(qint64 no, double rent) {
        db.execute(QStringLiteral("INSERT INTO T_取扱物件 (物件番号,物件コード,物件名,種別,物件分類,賃料) VALUES (?,?,?,0,0,?)"),
                   {no, QStringLiteral("A-") + QString::number(no), QStringLiteral("物件") + QString::number(no), rent});
    }
    void addPattern(int kubun, bool b4, int pattern, const QString& name, const QString& items) {
        // The table stores a pattern as parallel comma-separated lists, so each item needs one
        // entry in all of them. For "物件番号,賃料" the captions become "物件番号欄,賃料欄" and the widths
        // "10,10". An item name must not contain a comma itself.
        QStringList captions, widths, places;
        for (const QString& i : items.split(u',')) {
            captions << i + QStringLiteral("欄");
            widths << QStringLiteral("10");
            places << QStringLiteral("左寄せ");
        }
        db.execute(QStringLiteral("INSERT INTO 一覧表マスタ (区分,種別,印刷モード,パターン,パターン名,設定項目,設定項目表示名,設定項目幅,設定項目位置) "
                                  "VALUES (?,3,?,?,?,?,?,?,?)"),
                   {kubun, b4, pattern, name, items, captions.join(u','), widths.join(u','), places.join(u',')});
    }

    fCustMatch* open() {
        QWidget* w = nullptr;
        EXPECT_TRUE(WindowRegistry::open(FeatureRequest{}, request, w));
        // The cast relies on the registry opening a fCustMatch for this type of request.
        return static_cast<fCustMatch*>(w);
    }
    // The matched list set to these rows (the run is not what is tested here).
    static void fill(fCustMatch* w, const QList<MatchRow>& rows) {
        FlexGrid* m = w->matchList();
        // Row 0 is the heading, hence one row more than the data and the shift between r and
        // rows[r - 1].
        m->setRows(int(rows.size()) + 1);
        for (int r = 1; r <= rows.size(); ++r) {
            const MatchRow& x = rows[r - 1];
            m->setTextMatrix(r, 0, QString::number(r));
            m->setTextMatrix(r, m->ColIndex(QStringLiteral("No")), QString::number(x.no));
            m->setTextMatrix(r, m->ColIndex(QStringLiteral("画像有無コード")), x.code);
            m->setTextMatrix(r, m->ColIndex(QStringLiteral("公開オプション")), x.publish);
            m->setTextMatrix(r, m->ColIndex(QStringLiteral("送信")), x.mark);
            // Every marked row gets the same "1番目". It is there to be wiped, so that a test can
            // see the filter restart the send order.
            m->setTextMatrix(r, m->ColIndex(QStringLiteral("送信順番")), x.mark.isEmpty() ? QString() : QStringLiteral("1番目"));
        }
    }
    // The numbers come in grid order, so comparing them checks the order of the rows as well as
    // the selection.
    static QStringList visibleNumbers(fCustMatch* w) {
        FlexGrid* m = w->matchList();
        QStringList out;
        for (int r = 1; r < m->Rows(); ++r)
            if (!m->RowHidden(r))
                out << m->TextMatrix(r, m->ColIndex(QStringLiteral("No")));
        return out;
    }
    template <class T>
    static T* child(fCustMatch* w, const char* name) {
        // Controls are found by object name, and members of a control group carry their index in
        // it, as in "opHpUp(2)". A renamed control fails with that name in the output.
        T* c = w->findChild<T*>(QString::fromLatin1(name));
        EXPECT_NE(c, nullptr) << name;
        return c;
    }
    // QPushButton::click() does nothing on a disabled button, so a button left disabled by an
    // earlier step shows up as a missing effect.
    static void click(fCustMatch* w, const char* name) { child<QPushButton>(w, name)->click(); }
    static void tick(fCustMatch* w, std::initializer_list<int> kinds) {
        // All ticks are removed first, so the given kinds are the complete choice whatever an
        // earlier case left. Items count from 1.
        auto items = w->filterPictureKinds()->CheckItems();
        for (int i = 1; i <= items->Count(); ++i)
            items->Item(i)->setValue(false);
        for (int k : kinds)
            items->Item(k)->setValue(true);
    }
    static QList<qint64> sorted(QList<qint64> l) {
        std::sort(l.begin(), l.end());
        return l;
    }

    QList<ReportCall> calls;
};

// The kinds sit at chosen places: 103 has place 10, 105 place 11 and 104 place 12. Place 11
// belongs to no kind, so ticking kind 11 must find 104 and not 105. The publication values vary
// independently of the pictures.
const QList<MatchRow> kFilterRows = {
    {101, code({1, 4}), QStringLiteral("0"), QStringLiteral("送信")},
    {102, code({1}), QStringLiteral("2"), {}},
    {103, code({10}), QStringLiteral("2"), {}},
    {104, code({12}), QStringLiteral("3"), {}},
    {105, code({11}), QStringLiteral("1"), {}},
};

// ---- appearance filter

TEST_F(WorkListPrint, FilterKeepsRowsByPictureKindsAndPublication) {
    struct Case {
        // The lists live as long as the array of cases, because initialising the members in place
        // extends the lifetime of what they refer to.
        std::initializer_list<int> kinds;
        bool andMode;
        int publication;
        QStringList visible;
    };
    // The publication number selects a button, not a column value: button 3 keeps the value 2, and
    // button 1 keeps 0. In the row with kind 1 and button 1, the pictures admit 101 and 102, and
    // the publication then drops 102 because its value is 2.
    const Case cases[] = {
        {{1, 4}, true, 0, {"101"}},                 // AND: a row lacking one kind is hidden
        {{1, 4}, false, 0, {"101", "102"}},         // OR: one of them is enough
        {{10}, true, 0, {"103"}},                   // 地図 is code position 10
        {{11}, true, 0, {"104"}},                   // 間取3 is position 12, not 11
        {{}, true, 3, {"102", "103"}},              // 会員公開のみ keeps 公開オプション 2
        {{1}, false, 1, {"101"}},                   // both tests at once
        {{}, true, 0, {"101", "102", "103", "104", "105"}},  // 全て without ticks shows every row again
    };
    fCustMatch* w = open();
    // The list is filled once for all cases. Several cases need rows that the one before had
    // hidden, so each run has to judge the whole list anew and not just what is still visible.
    fill(w, kFilterRows);
    for (const Case& c : cases) {
        click(w, "pbAppearChange");
        ASSERT_TRUE(child<QFrame>(w, "frmAppearChange")->isVisible());
        tick(w, c.kinds);
        // The buttons are worked in a user's order: open the panel, set ticks, link and
        // publication, then apply. pbChangeClose is the button that runs the filter.
        child<QRadioButton>(w, c.andMode ? "opConnect(1)" : "opConnect(0)")->click();
        child<QRadioButton>(w, QStringLiteral("opHpUp(%1)").arg(c.publication).toLatin1().constData())->setChecked(true);
        click(w, "pbChangeClose");
        EXPECT_EQ(visibleNumbers(w), c.visible) << c.publication;
        EXPECT_FALSE(child<QFrame>(w, "frmAppearChange")->isVisible());
    }
    // the run renumbers every row and restarts the send order
    FlexGrid* m = w->matchList();
    // fill() gave row 1 the order "1番目", so an empty cell there proves that the filter run cleared
    // it.
    EXPECT_EQ(m->TextMatrix(5, 0), QStringLiteral("5"));
    EXPECT_EQ(m->TextMatrix(1, m->ColIndex(QStringLiteral("送信順番"))), QString());
    // The last case used button 0, which sets no publication condition, and the window reports
    // that as empty text.
    EXPECT_EQ(w->GetPublishFilter(), QString());
}

TEST_F(WorkListPrint, PatternHasExtraPlacesAfterTheTenthKindAndAtTheEnd) {
    fCustMatch* w = open();
    // Kinds up to 10 sit at the place of their own number, later ones one place further: 10 stays
    // at 10, 11 goes to 12 and 27 to 28. Places 11 and 29 belong to no kind and stay "#", which
    // accepts any digit. That makes 29 places for 27 kinds.
    tick(w, {1, 10, 11, 27});
    const QString pattern = w->PicturePattern();
    EXPECT_EQ(pattern.size(), 29);
    EXPECT_EQ(pattern, QStringLiteral("1########1#1###############1#"));
    EXPECT_FALSE(fCustMatch::PictureCodePasses(code({1, 10, 12, 28}).left(28), pattern, true));  // not 29 digits
    // The x lands on place 2, which no tick asks for. The code is refused all the same, because
    // "#" stands for a digit and not for any character.
    EXPECT_FALSE(fCustMatch::PictureCodePasses(code({1, 10, 12, 28}).replace(1, 1, u'x'), pattern, true));
    EXPECT_TRUE(fCustMatch::PictureCodePasses(code({1, 10, 12, 28}), pattern, true));
}

TEST_F(WorkListPrint, ApplyCopiesTicksToSendKindsAndClearThenCloseKeepsTheFilter) {
    fCustMatch* w = open();
    fill(w, kFilterRows);
    click(w, "pbAppearChange");
    // Of the filter rows, 101 alone has both kinds, so AND leaves a single row. Applying also
    // carries the ticks over to the kinds used for sending.
    tick(w, {1, 4});
    child<QRadioButton>(w, "opConnect(1)")->click();
    click(w, "pbChangeClose");
    auto send = w->sendPictureKinds()->CheckItems();
    EXPECT_TRUE(send->Item(1)->Value().toBool());
    EXPECT_TRUE(send->Item(4)->Value().toBool());
    EXPECT_FALSE(send->Item(2)->Value().toBool());
    EXPECT_EQ(visibleNumbers(w), QStringList{"101"});

    // Clearing resets both the ticks and the publication, but only in the panel. Clicking the
    // button that opened it closes it without a run, so the list must still show the earlier
    // result, not all rows.
    click(w, "pbAppearChange");
    child<QRadioButton>(w, "opHpUp(2)")->setChecked(true);
    click(w, "pbPicChkClear");
    EXPECT_FALSE(w->filterPictureKinds()->CheckItems()->Item(1)->Value().toBool());
    EXPECT_TRUE(child<QRadioButton>(w, "opHpUp(0)")->isChecked());
    click(w, "pbAppearChange");  // closes without applying
    EXPECT_FALSE(child<QFrame>(w, "frmAppearChange")->isVisible());
    EXPECT_EQ(visibleNumbers(w), QStringList{"101"});
}

TEST_F(WorkListPrint, PanelsExcludeEachOther) {
    fCustMatch* w = open();
    // Each button opens its own panel and shuts the other; a second click on the same button shuts
    // its own. Both halves matter, since the two panels must not be visible together.
    click(w, "pbAppearChange");
    click(w, "pbPrint");
    EXPECT_TRUE(child<QFrame>(w, "ssPrintSet")->isVisible());
    EXPECT_FALSE(child<QFrame>(w, "frmAppearChange")->isVisible());
    click(w, "pbAppearChange");
    EXPECT_FALSE(child<QFrame>(w, "ssPrintSet")->isVisible());
    click(w, "pbAppearChange");
    EXPECT_FALSE(child<QFrame>(w, "frmAppearChange")->isVisible());
}

// ---- list print

TEST_F(WorkListPrint, ListPrintHandsTheVisibleRowsSortedWithPatternHeaderAndTitle) {
    fCustMatch* w = open();
    // The rows are entered as 102, 101, 103, so the order 101, 102, 103 in the report has to come
    // from sorting by rent: 50,000, 80,000, 120,000.
    fill(w, {{102, code({}), "0", {}}, {101, code({}), "0", {}}, {103, code({}), "0", {}}});
    auto* paper = child<QComboBox>(w, "CombPaperSize");
    paper->setCurrentIndex(1);
    // Qt sends activated() when a user picks an entry, not when setCurrentIndex() is called.
    // Without this line the window would not load the patterns of the second paper size.
    emit paper->activated(1);
    EXPECT_EQ(child<QComboBox>(w, "CombPattern")->currentText(), QStringLiteral("Ｂ４標準"));
    // Entry 1 is what makes ListPrintMode true below; the WalkMode test leaves the box alone and
    // gets false.
    child<QComboBox>(w, "ComGyosya")->setCurrentIndex(1);
    click(w, "pbPrint");
    click(w, "pbPrintSetEnd");
    ASSERT_EQ(calls.size(), 1) << messages.join(u' ').toStdString();
    const ReportCall& c = calls[0];
    EXPECT_EQ(c.Numbers, (QList<qint64>{101, 102, 103}));
    EXPECT_EQ(c.ReportType, 2);
    EXPECT_EQ(c.ListIndex, 20);
    EXPECT_EQ(c.Mode, QStringLiteral("C"));
    EXPECT_TRUE(c.Preview);
    EXPECT_TRUE(c.TableName.isEmpty());
    EXPECT_EQ(c.RecordCnt, 3);
    EXPECT_TRUE(c.ListPrintMode);
    EXPECT_EQ(c.ReportTitle, QStringLiteral("山田様向け物件一覧"));
    EXPECT_EQ(c.Mode, QStringLiteral("C"));
    ASSERT_EQ(c.Items.size(), 2);
    EXPECT_EQ(c.Items[1].ItemName, QStringLiteral("賃料"));
    EXPECT_EQ(c.Items[1].DisplayName, QStringLiteral("賃料欄"));
    // First row, second item: the rent of 101, which shows that the values follow the same order
    // as Numbers and Items.
    EXPECT_EQ(c.Rows[0][1].toDouble(), 50000);
    EXPECT_FALSE(child<QFrame>(w, "ssPrintSet")->isVisible());
    // The button must be usable again after a print, or the second print of this test would do
    // nothing.
    EXPECT_TRUE(child<QPushButton>(w, "pbPrintSetEnd")->isEnabled());

    // 降順: all seven columns descending
    child<QComboBox>(w, "CombSortMode")->setCurrentIndex(1);
    // The one choice applies its direction to every column of the order, not just to the first.
    EXPECT_EQ(w->AgentSortOrder(),
              QStringLiteral("元付業者名 DESC,沿線番号 DESC,駅番号 DESC,賃料 DESC,バス DESC,徒歩 DESC,物件番号 DESC"));
    w->matchList()->setRowHidden(1, true);  // hidden rows are not printed
    click(w, "pbPrint");
    click(w, "pbPrintSetEnd");
    ASSERT_EQ(calls.size(), 2);
    // Grid row 1 holds 102, so hiding it leaves 101 and 103, now with the higher rent first.
    EXPECT_EQ(calls[1].Numbers, (QList<qint64>{103, 101}));
    child<QComboBox>(w, "CombSortMode")->setCurrentIndex(0);
    EXPECT_EQ(w->AgentSortOrder(),
              QStringLiteral("元付業者名 ASC,沿線番号 ASC,駅番号 ASC,賃料 ASC,バス ASC,徒歩 ASC,物件番号 ASC"));
}

TEST_F(WorkListPrint, WalkModeDropsTheWalkItemsOfThePattern) {
    for (int mode : {0, 1}) {
        // The mode is set before the window opens, and each pass gets a window of its own, so
        // neither sees the other's setting.
        ConfigSetting.WalkMode = std::int16_t(mode);
        fCustMatch* w = open();
        fill(w, {{101, code({}), "0", {}}});
        click(w, "pbPrintSetEnd");
        ASSERT_EQ(calls.size(), 1);
        QStringList items;
        for (const ListPrintItem& c : calls[0].Items)
            items << c.ItemName;
        EXPECT_EQ(items, mode == 0 ? QStringList({"物件番号", "物件名", "徒歩2"}) : QStringList({"物件番号", "物件名"}));
        EXPECT_FALSE(calls[0].ListPrintMode);
        // The size check at the top of the next pass expects a single call, so the caught ones are
        // dropped.
        calls.clear();
        delete w;
    }
}

TEST_F(WorkListPrint, NothingVisibleOrNoPatternStopsWithTheirMessages) {
    fCustMatch* w = open();
    fill(w, {{101, code({}), "0", {}}});
    // The list has a row but shows none, and the print treats that like an empty list.
    w->matchList()->setRowHidden(1, true);
    click(w, "pbPrint");
    click(w, "pbPrintSetEnd");
    EXPECT_TRUE(calls.isEmpty());
    EXPECT_EQ(messages, QStringList{"印刷するデータがありません！！"});
    EXPECT_EQ(titles, QStringList{"業者別一覧"});
    EXPECT_FALSE(child<QFrame>(w, "ssPrintSet")->isVisible());

    messages.clear();
    titles.clear();
    // With no patterns left the second click has a visible reason to fail: the row is still
    // hidden, yet the missing print settings are reported first.
    db.execute(QStringLiteral("DELETE FROM 一覧表マスタ"));
    click(w, "pbPrint");
    click(w, "pbPrintSetEnd");
    EXPECT_EQ(messages, QStringList{"印刷設定が見つかりません。"});
    EXPECT_EQ(titles, QStringList{"印刷設定読み込みエラー"});
    // The two stops differ in what they leave behind. Without data the panel closes; without a
    // pattern it stays open with its button enabled.
    EXPECT_TRUE(child<QFrame>(w, "ssPrintSet")->isVisible());
    EXPECT_TRUE(child<QPushButton>(w, "pbPrintSetEnd")->isEnabled());
    EXPECT_EQ(w->PrintColumnUpper, 0);  // one empty column
}

TEST_F(WorkListPrint, ExtractTableIsThisProcessesTempTableAndTheFileTableKeepsItsRows) {
    // A table of the same name is put into the database file itself. SQLite resolves a plain table
    // name to the TEMP table first, so the window's own table hides this one while it exists. The
    // 999 shows whether anything wrote through to the file.
    ldb::TableDef file{QStringLiteral("抜取表"), {ldb::FieldDef{QStringLiteral("物件番号"), ldb::FieldType::Long}}, {}};
    db.createTable(file);
    db.execute(QStringLiteral("INSERT INTO 抜取表 (物件番号) VALUES (999)"));
    fCustMatch* w = open();
    fill(w, {{102, code({}), "0", {}}});
    click(w, "pbPrintSetEnd");
    ASSERT_EQ(calls.size(), 1);
    EXPECT_EQ(calls[0].Numbers, QList<qint64>{102});
    // 物件名 exists only in the window's table, so this query can succeed only against the TEMP one.
    EXPECT_EQ(queryRows(db, QStringLiteral("SELECT 物件番号,物件名 FROM 抜取表")), QStringList{"102|物件102"});
    delete w;
    // A TEMP table ends with its connection. After closing and opening again the same plain name
    // reaches the table in the file, with its single row unchanged.
    mShellKt::CloseObjects(db);
    mShellKt::OpenMainDatabase(db);
    EXPECT_FALSE(db.tempTableNames().contains(QStringLiteral("抜取表")));
    EXPECT_EQ(queryRows(db, QStringLiteral("SELECT 物件番号 FROM 抜取表")), QStringList{"999"});
}

TEST_F(WorkListPrint, TwoProcessesPrintingAtOnceEachPrintOnlyTheirOwnProperties) {
    ldb::TableDef file{QStringLiteral("抜取表"), {ldb::FieldDef{QStringLiteral("物件番号"), ldb::FieldType::Long}}, {}};
    db.createTable(file);
    db.execute(QStringLiteral("INSERT INTO 抜取表 (物件番号) VALUES (999)"));
    // The parent lets go of the database before the workers start, and opens it again for the last
    // check when they are done.
    mShellKt::CloseObjects(db);
    QStringList outputs;
    for (int i = 1; i <= 2; ++i)
        outputs << folder.path(QStringLiteral("print%1.txt").arg(i));
    // Each worker is given one output path through the variable and runs just the tests that match
    // the filter.
    const auto workers = ProcessRace::start(folder.folder(), kWorkerVariable, outputs, QStringLiteral("ExtractPrintWorker.*"));
    // The second worker fills its list with 103, 104 but must print 104 first, at 60,000 against
    // 120,000. A number of the other worker or the 999 in a line would break the comparison.
    const QStringList own[] = {{"101", "102"}, {"104", "103"}};  // in rent order
    for (size_t i = 0; i < workers.size(); ++i) {
        // The limit is in milliseconds, three minutes.
        ASSERT_TRUE(workers[i]->waitForFinished(180000));
        EXPECT_EQ(workers[i]->exitCode(), 0) << workers[i]->readAll().toStdString();
        QFile f(outputs[int(i)]);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        const QList<QByteArray> lines = f.readAll().split('\n');
        int prints = 0;
        for (const QByteArray& line : lines) {
            // Every line ends in a newline, so splitting leaves one empty piece at the end.
            if (line.isEmpty())
                continue;
            ++prints;
            EXPECT_EQ(QString::fromUtf8(line), own[i].join(u',')) << "worker " << i;
        }
        // The count guards against a worker that stopped early with nothing but correct lines; it
        // has to equal the number of rounds in the worker's loop.
        EXPECT_EQ(prints, 20);
    }
    mShellKt::OpenMainDatabase(db);
    EXPECT_EQ(queryRows(db, QStringLiteral("SELECT 物件番号 FROM 抜取表")), QStringList{"999"});
}

// Runs only as a worker of the test above: prints its own two properties twenty times
// and writes the numbers each print received.
TEST(ExtractPrintWorker, Prints) {
    // In an ordinary run the variable is empty and the test skips itself. Its value is both the
    // signal to work and the path to write to.
    const QString out = qEnvironmentVariable("EXTRACT_PRINT_WORKER");
    if (out.isEmpty())
        GTEST_SKIP();
    // The file name decides the role: print1 takes customer 1 with 101 and 102, any other name
    // customer 2 with 103 and 104.
    const bool first = QFileInfo(out).baseName() == QStringLiteral("print1");
    QStringList boxes;
    // This test has no fixture, so it installs its own message handler and report hook and
    // registers the window itself. Boxes are answered with OK and kept, to be written out if a
    // print brings no numbers.
    MsgBox::setHandler([&boxes](const MsgBox::Request& r) {
        boxes << r.prompt;
        return int(MsgBox::vbOK);
    });
    QList<qint64> got;
    fEstRept::setOpenHook([&got](const ReportCall& c) { got = c.Numbers; });
    fCustMatch::registerWindow();
    fCustMatchRequest request;
    request.Wishes = std::make_shared<WishArray>();
    request.Customer = MatchingCustomer{first ? 1 : 2, QStringLiteral("客"), QString(), QString(), QString()};
    QWidget* opened = nullptr;
    ASSERT_TRUE(WindowRegistry::open(FeatureRequest{}, request, opened));
    auto* w = static_cast<fCustMatch*>(opened);
    FlexGrid* m = w->matchList();
    const QList<qint64> mine = first ? QList<qint64>{101, 102} : QList<qint64>{103, 104};
    m->setRows(3);
    for (int r = 1; r <= 2; ++r)
        m->setTextMatrix(r, m->ColIndex(QStringLiteral("No")), QString::number(mine[r - 1]));
    // The window is open and its list filled before the wait, so that after the start the
    // processes do nothing but print and their prints can overlap.
    ProcessRace::waitForStart(out);
    // The lines go to a second name that is changed after closing, so a file found under the final
    // name is complete.
    QFile f(out + QStringLiteral(".part"));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    for (int i = 0; i < 20; ++i) {
        // Without this a print that opens no report would repeat the numbers of the round before
        // and pass as a success.
        got.clear();
        boxes.clear();
        w->findChild<QPushButton*>(QStringLiteral("pbPrintSetEnd"))->click();
        QStringList numbers;
        for (qint64 n : got)
            numbers << QString::number(n);
        // A failed round writes "failed: " and the box texts, which cannot equal the expected
        // numbers and puts the reason into the parent's output.
        f.write(((numbers.isEmpty() ? QStringLiteral("failed: ") + boxes.join(u' ') : numbers.join(u',')) + u'\n').toUtf8());
    }
    f.close();
    delete w;
    // Hook and handler refer to local variables of this test, so they must be gone before it
    // returns.
    fEstRept::setOpenHook({});
    MsgBox::setHandler({});
    QFile::rename(out + QStringLiteral(".part"), out);
}

TEST_F(WorkListPrint, ReportPreviewShowsWhatItWasHanded) {
    // With the hook removed the real preview opens, the one test here that goes that far.
    fEstRept::setOpenHook({});
    fCustMatch* w = open();
    fill(w, {{101, code({}), "0", {}}, {102, code({}), "0", {}}});
    QString title;
    QStringList texts;
    // The build lets events run: wait for the preview's own modal loop.
    QTimer poll;
    poll.setInterval(10);
    QObject::connect(&poll, &QTimer::timeout, [&] {
        // The click below does not return while the modal preview is open, so this timer, running
        // inside the preview's own loop, has to inspect and close it. Until the preview is visible
        // the call just returns and waits for the next tick.
        auto* preview = qobject_cast<fEstRept*>(QApplication::activeModalWidget());
        if (preview == nullptr || !preview->isVisible())
            return;
        // Stopped before anything else, so that the reading and closing happen once.
        poll.stop();
        // Title and texts are copied while the preview is open; after the click returns there may
        // be no window left to ask.
        title = preview->windowTitle();
        const PageDocument& doc = preview->document();
        for (int p = 0; p < doc.pageCount(); ++p)
            for (const PageDocument::Op& op : doc.pageOps(p))
                if (op.kind == PageDocument::Op::Text)
                    texts << op.text;
        preview->findChild<QAction*>(QStringLiteral("ID_CLOSE"))->trigger();
    });
    // It must run before the click, because nothing after the click is reached until the preview
    // closes.
    poll.start();
    click(w, "pbPrintSetEnd");
    EXPECT_EQ(title, QStringLiteral("物件一覧印刷"));
    EXPECT_TRUE(texts.contains(QStringLiteral("山田様向け物件一覧"))) << texts.join(u'|').toStdString();
    EXPECT_TRUE(texts.contains(QStringLiteral("101")));
    EXPECT_TRUE(texts.contains(QStringLiteral("102")));
}

// ---- guide sheet

TEST_F(WorkListPrint, GuideSheetNeedsRowsAndMarks) {
    // With nothing sent and no matched rows both lists are empty, which is the first stop. Once
    // there is a row but no mark, the second message applies.
    request.Customer.CustNo = 8;  // nothing sent to this customer
    fCustMatch* w = open();
    click(w, "pbPreview");
    EXPECT_EQ(messages, QStringList{"案内する物件がありません。"});
    EXPECT_EQ(titles, QStringList{"案内物件無し"});
    fill(w, {{101, code({}), "0", {}}});
    messages.clear();
    titles.clear();
    click(w, "pbPreview");
    EXPECT_EQ(messages, QStringList{"案内する物件を選択してください！！"});
    EXPECT_EQ(titles, QStringList{"案内物件０"});
    EXPECT_TRUE(calls.isEmpty());
    // Both stops come before the guide table is made, so none may be found.
    ldb::Database own;
    mShellKt::OpenMainDatabase(own);
    EXPECT_TRUE(own.tempTableNames().filter(QStringLiteral("tmpdbwk_")).isEmpty());
}

TEST_F(WorkListPrint, GuideSheetWritesMarkedRowsMatchedFirstAndHandsTheReportItsInputs) {
    fCustMatch* w = open();
    ASSERT_EQ(w->sendList()->Rows(), 2);  // 104 was sent
    // The row order 103, 102, 101 is neither by number nor by rent, so the table shows whether
    // grid order is kept. 102 has no mark and must be missing; 104 is marked in the send list and
    // follows the matched rows.
    fill(w, {{103, code({}), "0", QStringLiteral("送信")}, {102, code({}), "0", {}}, {101, code({}), "0", QStringLiteral("送信")}});
    w->sendList()->setTextMatrix(1, w->sendList()->ColIndex(QStringLiteral("送信")), QStringLiteral("再送"));
    // the preview opens where the list printing screen's last preview closed, not
    // where any other preview did
    const ReportPlacementType savedLast = LastReportPlacement, savedNow = ReportWindowPlacement;
    LastReportPlacement = {.Left = 150, .Top = 300, .Width = 9000, .Height = 6000};
    ReportWindowPlacement = {.Left = 15, .Top = 15, .Width = 1500, .Height = 1500};
    click(w, "pbPreview");
    // The placement is read and both globals are put back before the first check, so a failing
    // check cannot leave them changed for other tests.
    const ReportPlacementType used = ReportWindowPlacement;
    LastReportPlacement = savedLast;
    ReportWindowPlacement = savedNow;
    EXPECT_EQ(std::tuple(used.Left, used.Top, used.Width, used.Height), std::tuple(150, 300, 9000, 6000));
    ASSERT_EQ(calls.size(), 1) << messages.join(u' ').toStdString();
    // The name is the prefix, the user name without its hyphen, and the time of the fixed clock.
    // The colons in it are why the queries put the name in brackets.
    const QString table = QStringLiteral("tmpdbwk_taro09:05:07");
    EXPECT_EQ(queryRows(db, QStringLiteral("SELECT 物件ID,顧客ID,業者ID FROM [") + table + u']'),
              (QStringList{"103|0|0", "101|0|0", "104|0|0"}));
    const ReportCall& c = calls[0];
    EXPECT_EQ(c.TableName, table);
    EXPECT_EQ(c.RecordCnt, 3);
    EXPECT_EQ(c.CustNo, 7);
    // Date and time go to the report without leading zeros, unlike the 09:05:07 in the table name.
    EXPECT_EQ(c.GuideDate, QStringLiteral("2016/6/14"));
    EXPECT_EQ(c.GuideTime, QStringLiteral("9:05"));
    EXPECT_EQ(c.ReportType, 5);
    EXPECT_EQ(c.ListIndex, 20);
    EXPECT_EQ(c.ReportTitle, QStringLiteral("案内シート"));
    EXPECT_EQ(sorted(c.Numbers), (QList<qint64>{101, 103, 104}));
    // Making the sheet uses the marks without clearing them, which the second click below depends
    // on.
    EXPECT_EQ(w->matchList()->TextMatrix(1, w->matchList()->ColIndex(QStringLiteral("送信"))), QStringLiteral("送信"));

    // a second sheet drops the first; an empty customer box gives 0
    Clock::setFixed(QDateTime(QDate(2016, 6, 14), QTime(9, 6, 0)));
    child<QLineEdit>(w, "TxKyakuNo")->clear();
    click(w, "pbPreview");
    ASSERT_EQ(calls.size(), 2);
    EXPECT_EQ(calls[1].CustNo, 0);
    EXPECT_EQ(db.tempTableNames().filter(QStringLiteral("tmpdbwk_")), QStringList{"tmpdbwk_taro09:06:00"});

    // user "ta" leaves taro's table alone
    AppEnv::setUserName(QStringLiteral("ta"));
    Clock::setFixed(QDateTime(QDate(2016, 6, 14), QTime(9, 7, 0)));
    click(w, "pbPreview");
    EXPECT_EQ(db.tempTableNames().filter(QStringLiteral("tmpdbwk_")),
              (QStringList{"tmpdbwk_ta09:07:00", "tmpdbwk_taro09:06:00"}));
}

// The work table cannot be made (the database takes no write): the error shows in a
// box and no report opens.
TEST_F(WorkListPrint, AGuideSheetThatCannotBeMadeShowsTheError) {
    fCustMatch* w = open();
    fill(w, {{101, code({}), "0", QStringLiteral("送信")}});
    messages.clear();
    titles.clear();
    ASSERT_EQ(sqlite3_exec(db.connection()->handle(), "PRAGMA query_only=1", nullptr, nullptr, nullptr), SQLITE_OK);
    click(w, "pbPreview");
    sqlite3_exec(db.connection()->handle(), "PRAGMA query_only=0", nullptr, nullptr, nullptr);
    EXPECT_TRUE(calls.isEmpty());
    ASSERT_EQ(titles, QStringList{"案内シート"});
    EXPECT_TRUE(messages[0].contains(QStringLiteral("ErrDescription"))) << messages[0].toStdString();
}

// The sheet holds every marked row, also those the appearance filter hides.
TEST_F(WorkListPrint, GuideSheetHoldsTheMarkedRowsTheFilterHidesToo) {
    fCustMatch* w = open();
    fill(w, {{101, code({1}), "0", QStringLiteral("送信")},
             {102, code({4}), "0", QStringLiteral("送信")},
             {103, code({1, 4}), "0", QStringLiteral("送信")}});
    click(w, "pbAppearChange");
    tick(w, {1});
    // With kind 1 alone 102 is hidden, as it has just kind 4. The ASSERT below makes sure of that,
    // since otherwise the test would prove nothing about hidden rows.
    child<QRadioButton>(w, "opConnect(0)")->click();
    click(w, "pbChangeClose");
    ASSERT_EQ(visibleNumbers(w), (QStringList{"101", "103"}));
    click(w, "pbPreview");
    ASSERT_EQ(calls.size(), 1) << messages.join(u' ').toStdString();
    EXPECT_EQ(queryRows(db, QStringLiteral("SELECT 物件ID FROM [") + calls[0].TableName + u']'),
              (QStringList{"101", "102", "103"}));
    EXPECT_EQ(calls[0].RecordCnt, 3);

    // a mark on a hidden row alone still makes a sheet
    const int mark = w->matchList()->ColIndex(QStringLiteral("送信"));
    // Rows 1 and 3 lose their marks, which leaves the hidden 102 as the single marked row. The
    // sheet must be made with that one record and without the "nothing chosen" message.
    w->matchList()->setTextMatrix(1, mark, QString());
    w->matchList()->setTextMatrix(3, mark, QString());
    messages.clear();
    click(w, "pbPreview");
    ASSERT_EQ(calls.size(), 2) << messages.join(u' ').toStdString();
    EXPECT_TRUE(messages.isEmpty());
    EXPECT_EQ(calls[1].RecordCnt, 1);
}

TEST_F(WorkListPrint, GuideTableBaseNameLeavesOutTheNameCharacters) {
    // Blanks, brackets, quotes and other punctuation are dropped, letters of any script stay. A
    // name made of hyphens alone gives an empty base, not an error.
    const std::pair<const char16_t*, const char16_t*> cases[] = {
        {u"ta-ro", u"taro"},
        {u"a b[c]!:;/\\\"#$&()|`{*}<>?',d", u"abcd"},
        {u"田中 太郎", u"田中太郎"},
        {u"---", u""},
    };
    for (const auto& [user, base] : cases)
        EXPECT_EQ(fCustMatch::WorkTableName(QString::fromUtf16(user)), QString::fromUtf16(base));
}

// ---- the work database

TEST_F(WorkListPrint, NewUsersWorkDatabaseHoldsTheEmptyMatchedPropertyList) {
    // The path is written with backslashes as the program keeps it; nativePath turns it into one
    // that QFile can use.
    const QString workPath = AppFolder() + QStringLiteral("db\\") + WindowsUserName() + QStringLiteral("_work.mdb");
    // A file left from the setup would hide what Create() makes, so it is removed first.
    QFile::remove(AppEnv::nativePath(workPath));
    cCreateUserDatabase c;
    c.setDatabasePath(AppFolder() + QStringLiteral("db\\Q5TavDB.mdb"));
    c.setDatabasePassword(mShellKt::DbPassword(QStringLiteral("MainDbPassword")));
    c.setUserDatabasePath(workPath);
    c.Create();
    ldb::Database work;
    mShellKt::OpenWorkDatabase(work);
    ASSERT_TRUE(work.tableExists(u"マッチング物件リスト"));
    const ldb::TableDef def = work.tableDef(QStringLiteral("マッチング物件リスト"));
    QStringList fields;
    for (const ldb::FieldDef& f : def.fields)
        fields << f.name;
    // The order of the fields is checked too, not just their names.
    EXPECT_EQ(fields, (QStringList{"顧客番号", "物件番号", "物件分類", "公開オプション", "確認日"}));
    bool indexed = false;
    // One index must cover customer and property together in this order; two separate ones would
    // not do.
    for (const ldb::IndexDef& ix : def.indexes)
        indexed = indexed || ix.fields == QStringList({"顧客番号", "物件番号"});
    EXPECT_TRUE(indexed);
    EXPECT_EQ(queryRows(work, QStringLiteral("SELECT COUNT(*) FROM マッチング物件リスト")), QStringList{"0"});
    work.close();
    // The list belongs to the user's work database, and the main database must not have a table of
    // that name.
    EXPECT_FALSE(db.tableExists(u"マッチング物件リスト"));
}

} // namespace
