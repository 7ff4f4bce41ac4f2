/*
 * Drives the import dialog from a CSV file to the database table. A test writes the file into the
 * temporary folder, hands its path over through a scripted file chooser, and then reads the grid,
 * filters it, marks rows and imports them. The results are checked in the grid, in the captured
 * boxes and log, and in the table itself. The last tests connect the import dialog with the
 * look-up that opens it and is refreshed when it closes.
 */
#include <QScreen>
#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <QRadioButton>
#include <QTemporaryDir>

#include "core/shellkt/mShellKt_events.h"
#include "PostalFixture.h"
#include "platform/controls/VbTextBox.h"
#include "platform/dialogs/FileChooser.h"
#include "platform/os/AppEnv.h"
#include "platform/text/TextCodec.h"
#include "property/dGetPostData.h"
#include "ui/Twips.h"
#include "property/dPostAddrEx.h"
#include "support/ForcedFailure.h"
#include "ui/grid/FlexGrid.h"

using DialogTest::child;

template <typename T>
void whenOpenDialog(std::function<void(T&)> act) {
    DialogTest::whenOpen<T>(std::move(act));
}

namespace {

// Builds one record with the code in the third field and prefecture, city and town in the seventh
// to ninth. Numbers stand bare and text stands in quotes, so the reader meets both forms in one
// line. The four texts go in with a single arg call, so a percent sign inside one of them is not
// expanded again.
QString line(const char16_t* code, const char16_t* prefecture, const char16_t* city, const char16_t* town) {
    return QStringLiteral("13101,\"100  \",\"%1\",\"ﾄｳｷｮｳﾄ\",\"ﾁﾖﾀﾞｸ\",\"ﾁﾖﾀﾞ\",\"%2\",\"%3\",\"%4\",0,0,0,0,0,0")
        .arg(U(code), U(prefecture), U(city), U(town));
}

// The first town is a placeholder text that the dialog has to leave out of the address. The codes
// are not sorted: the grid keeps this order, whereas stored() returns rows by code.
const QStringList kLines = {
    line(u"1000000", u"東京都", u"千代田区", u"以下に掲載がない場合"),
    line(u"1000001", u"東京都", u"千代田区", u"千代田"),
    line(u"1600022", u"東京都", u"新宿区", u"新宿"),
    line(u"5300001", u"大阪府", u"大阪市北区", u"梅田"),
    line(u"0600001", u"北海道", u"札幌市中央区", u"AB町"),
    line(u"0600002", u"北海道", u"札幌市中央区", u"北一条西"),
};

struct PostalImportTest : PostalFixture {
    // Writes the lines in code page 932. The tail ends the last line; a longer tail adds an empty
    // line, and no lines with an empty tail give a file of zero bytes. The name is fixed, so a
    // second call replaces the first file. The data is on disk when the path is returned, because
    // the local QFile closes as it goes out of scope.
    QString writeCsv(const QStringList& lines, const QString& tail = QStringLiteral("\r\n")) {
        const QString path = AppFolder() + QStringLiteral("ken_all.csv");
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(TextCodec::toCp932(lines.join(QStringLiteral("\r\n")) + tail));
        return path;
    }
    // Row 0 of the grid is the heading, so data starts at row 1. Columns are found by name and do
    // not depend on their order.
    QList<Pair> listed(dGetPostData& d) {
        auto* grid = child<FlexGrid>(d, QStringLiteral("VsPost"));
        QList<Pair> out;
        for (int row = 1; row < grid->Rows(); ++row)
            out.append({grid->TextMatrix(row, grid->ColIndex(U(u"郵便番号"))), grid->TextMatrix(row, grid->ColIndex(U(u"住所")))});
        return out;
    }
    // Column 1 is the import column; its text is either the filled or the empty square.
    QStringList marks(dGetPostData& d) {
        auto* grid = child<FlexGrid>(d, QStringLiteral("VsPost"));
        QStringList out;
        for (int row = 1; row < grid->Rows(); ++row)
            out << grid->TextMatrix(row, 1);
        return out;
    }
    // The chooser must be scripted before the click, which asks for the file at once. It is reset
    // afterwards so that a later chooser is not answered with this path.
    void choose(dGetPostData& d, const QString& path) {
        FileChooser::setHandler([path](const FileChooser::OpenRequest&) { return path; });
        d.pbGetPostData_Click();
        FileChooser::setHandler({});
    }
};

TEST_F(PostalImportTest, ReadsQuotedFieldsAndEntriesWithoutTownArea) {
    dGetPostData d;
    choose(d, writeCsv(kLines));
    EXPECT_TRUE(boxes.isEmpty());
    const QList<Pair> expected = {{U(u"1000000"), U(u"東京都千代田区")},         {U(u"1000001"), U(u"東京都千代田区千代田")},
                                  {U(u"1600022"), U(u"東京都新宿区新宿")},       {U(u"5300001"), U(u"大阪府大阪市北区梅田")},
                                  {U(u"0600001"), U(u"北海道札幌市中央区AB町")}, {U(u"0600002"), U(u"北海道札幌市中央区北一条西")}};
    EXPECT_EQ(listed(d), expected);
    EXPECT_EQ(child<VbTextBox>(d, QStringLiteral("txtFileName"))->text(), QStringLiteral("ken_all.csv"));
    EXPECT_EQ(child<QLabel>(d, QStringLiteral("lblSrchCnt"))->text(), U(u"6件"));
    EXPECT_EQ(marks(d), QStringList(6, U(u" □")));

    // The first address shrinks from 東京都千代田区 to 千代田区, and the fourth from 大阪府大阪市北区梅田 to 大阪市北区梅田.
    d.OpPost_Click(1);  // without the prefecture
    EXPECT_EQ(listed(d)[0].second, U(u"千代田区"));
    EXPECT_EQ(listed(d)[3].second, U(u"大阪市北区梅田"));
    // Switching back must bring the full addresses again, so the short form may not replace the
    // last copy of the prefecture.
    d.OpPost_Click(0);
    EXPECT_EQ(listed(d), expected);
}

// The client area is given in twips of the screen, as the grid's columns are: at any
// density the window takes its twips and the four columns fit inside it.
TEST_F(PostalImportTest, TheWindowFollowsTheScreensTwipsPerPixel) {
    const std::int16_t kept = TwipsPerPixel;
    for (const std::int16_t tpp : {std::int16_t(15), std::int16_t(12)}) {
        SCOPED_TRACE(tpp);
        // The value is a global and has to be set before the dialog is built and shown.
        TwipsPerPixel = tpp;
        dGetPostData d;
        d.show();
        // Integer division drops the remainder: at 15 twips the window is 601 by 587 pixels, at 12
        // it is 751 by 733.
        EXPECT_EQ(d.size(), QSize(9015 / tpp, 8805 / tpp));
        const auto* grid = child<FlexGrid>(d, QStringLiteral("VsPost"));
        int columns = 0;
        // Hidden columns take no room and are left out of the sum. Each width is turned into
        // pixels on its own before it is added.
        for (int c = 0; c < grid->Cols(); ++c)
            if (!grid->ColHidden(c))
                columns += grid->ColWidth(c) / tpp;
        EXPECT_LE(columns, d.width());
    }
    // Later tests in the same process read this global too.
    TwipsPerPixel = kept;
}

TEST_F(PostalImportTest, TheProgramFolderIsCurrentAgainAfterTheFileDialog) {
    const QString path = writeCsv(kLines);
    // The current folder belongs to the whole process, so it is kept here and put back at the end.
    const QString started = QDir::currentPath();
    QTemporaryDir elsewhere;
    FileChooser::setHandler([&](const FileChooser::OpenRequest&) {
        QDir::setCurrent(elsewhere.path());  // as the dialog may leave it
        return path;
    });
    dGetPostData d;
    child<QPushButton>(d, QStringLiteral("pbGetPostData"))->click();
    FileChooser::setHandler({});
    // Canonical paths are compared because the same temporary folder can be reached through a
    // symbolic link.
    EXPECT_EQ(QDir::current().canonicalPath(), QDir(AppEnv::nativePath(AppFolder())).canonicalPath());
    EXPECT_EQ(listed(d).size(), 6);
    QDir::setCurrent(started);
}

TEST_F(PostalImportTest, RewritingTheListedRowsShowsTheHourglass) {
    dGetPostData d;
    choose(d, writeCsv(kLines));
    auto* grid = child<FlexGrid>(d, QStringLiteral("VsPost"));
    // Two flags are needed: the second one starts true and would also stay true if no cell
    // changed, so the first proves that the handler ran.
    bool sawChange = false, alwaysWaiting = true;
    QObject::connect(grid->model(), &QAbstractItemModel::dataChanged, &d, [&] {
        sawChange = true;
        const QCursor* c = QApplication::overrideCursor();
        // Once false, the flag stays false for this control, so a single change without the wait
        // cursor is enough to fail.
        alwaysWaiting = alwaysWaiting && c != nullptr && c->shape() == Qt::WaitCursor;
    });
    const char* controls[] = {"OpPost(1)", "AllCheck"};
    for (const char* name : controls) {
        SCOPED_TRACE(name);
        sawChange = false;
        alwaysWaiting = true;
        child<QAbstractButton>(d, QString::fromLatin1(name))->click();
        EXPECT_TRUE(sawChange);
        EXPECT_TRUE(alwaysWaiting);
        // An override cursor left behind would stay over the whole application, so the stack must
        // be empty again after the click.
        EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    }
}

TEST_F(PostalImportTest, AnEmptyLineStopsTheReadAndKeepsTheRowsBefore) {
    dGetPostData d;
    // The doubled line end puts an empty seventh line after the six records. The read reports an
    // error there, yet the six rows stay listed and can still be imported.
    choose(d, writeCsv(kLines, QStringLiteral("\r\n\r\n")));
    ASSERT_EQ(boxes.size(), 1);
    EXPECT_EQ(boxes[0].title, U(u"読込エラー"));
    EXPECT_TRUE(boxes[0].prompt.startsWith(U(u"郵便番号データの読込中にエラーが発生しました。\r\n\r\nErrNumber：")));
    EXPECT_EQ(listed(d).size(), 6);
    EXPECT_EQ(child<QLabel>(d, QStringLiteral("lblSrchCnt"))->text(), U(u"6件"));
    EXPECT_TRUE(child<QPushButton>(d, QStringLiteral("pbAdd"))->isEnabled());

    boxes.clear();
    dGetPostData empty;
    // A file of zero bytes has no line to fail on, so it gives a count of zero and no error box,
    // unlike the empty line above.
    choose(empty, writeCsv({}, QString()));
    EXPECT_TRUE(boxes.isEmpty());
    EXPECT_EQ(child<QLabel>(empty, QStringLiteral("lblSrchCnt"))->text(), U(u"0件"));
}

TEST_F(PostalImportTest, KeywordsNarrowTheList) {
    // Words are separated by a space and compared with both code and address. 新宿 梅田 finds two rows
    // when one word is enough and none when both are required. With two spaces and one word being
    // enough, all six rows come back, as if the empty piece between the spaces matched everything.
    const struct {
        const char16_t* keywords;
        bool orMode;
        QStringList codes;
    } cases[] = {
        {u"ＡＢ", false, {QStringLiteral("0600001")}},  // full width folds to half width
        {u"１６０", false, {QStringLiteral("1600022")}},
        {u"東京都 新宿", false, {QStringLiteral("1600022")}},
        {u"新宿 梅田", true, {QStringLiteral("1600022"), QStringLiteral("5300001")}},
        {u"新宿 梅田", false, {}},
        {u"新宿  梅田", true, {QStringLiteral("1000000"), QStringLiteral("1000001"), QStringLiteral("1600022"),
                               QStringLiteral("5300001"), QStringLiteral("0600001"), QStringLiteral("0600002")}},
    };
    dGetPostData d;
    d.pbYubinSrch_Click();  // nothing chosen yet: nothing happens
    EXPECT_TRUE(listed(d).isEmpty());
    choose(d, writeCsv(kLines));
    // The same dialog serves all cases, so a search has to start from all rows read and not from
    // the last result: the case that finds nothing is followed by one that finds six.
    for (const auto& c : cases) {
        SCOPED_TRACE(QString(U(c.keywords)).toStdString());
        child<VbTextBox>(d, QStringLiteral("txKeyWord"))->setText(U(c.keywords));
        // OpSelect(0) asks for one matching word, OpSelect(1) for all of them.
        child<QRadioButton>(d, c.orMode ? QStringLiteral("OpSelect(0)") : QStringLiteral("OpSelect(1)"))->setChecked(true);
        d.pbYubinSrch_Click();
        QStringList codes;
        for (const Pair& p : listed(d))
            codes << p.first;
        EXPECT_EQ(codes, c.codes);
    }
}

TEST_F(PostalImportTest, MarksToggleFromPressedRowToReleasedRow) {
    dGetPostData d;
    choose(d, writeCsv(kLines));
    // Dragging upwards works like dragging downwards: pressing on 5 and releasing on 2 flips rows
    // 2 to 5.
    d.listMouseDown(5, 1);
    d.listMouseUp(2, 1);
    const QString on = U(u" ■"), off = U(u" □");
    EXPECT_EQ(marks(d), (QStringList{off, on, on, on, on, off}));
    d.listMouseDown(3, 1);
    d.listMouseUp(3, 1);  // a simple click toggles one row
    EXPECT_EQ(marks(d), (QStringList{off, on, off, on, on, off}));
    d.listMouseDown(1, 3);  // pressed outside the import column: nothing remembered
    d.listMouseUp(1, 1);
    EXPECT_EQ(marks(d), (QStringList{off, on, off, on, on, off}));
    // The column matters at the press but not at the release. Row 5 was marked and goes off while
    // row 6 goes on, which shows that rows are flipped one by one and not set to one common value.
    d.listMouseDown(6, 1);  // pressed on the import column, released over an address
    d.listMouseUp(5, 3);
    EXPECT_EQ(marks(d), (QStringList{off, on, off, on, off, on}));
    d.listMouseDown(6, 1);
    d.listMouseUp(5, 1);
    EXPECT_EQ(marks(d), (QStringList{off, on, off, on, on, off}));

    auto* all = child<QPushButton>(d, QStringLiteral("AllCheck"));
    // Unlike dragging, the button sets one value for the whole list: four of the six rows are
    // marked before the click, and six are marked after it.
    all->click();
    EXPECT_EQ(all->text(), U(u"全件解除"));
    EXPECT_EQ(marks(d), QStringList(6, on));
    all->click();
    EXPECT_EQ(all->text(), U(u"全件取込"));
    EXPECT_EQ(marks(d), QStringList(6, off));
}

TEST_F(PostalImportTest, ImportAppendsTheMarkedRowsAndLogsIt) {
    dGetPostData d;
    d.setTable(U(u"郵便番号_顧客"));
    choose(d, writeCsv(kLines));
    d.pbAdd_Click();  // nothing marked: nothing asked, nothing written
    EXPECT_TRUE(boxes.isEmpty());

    d.listMouseDown(1, 1);
    d.listMouseUp(2, 1);
    // The switch comes after marking and before the import, so it also shows that rewriting the
    // addresses keeps the marks.
    d.OpPost_Click(1);  // the address as shown at import time
    d.pbAdd_Click();
    EXPECT_EQ(prompts(), (QStringList{U(u"2件の郵便番号データを取り込みます。\r\n\r\nよろしいですか？"),
                                      U(u"2件の郵便番号データ取得が正常に終了しました。")}));
    EXPECT_EQ(boxes[1].title, U(u"郵便番号取得完了"));
    const QList<Pair> two = {{U(u"1000000"), U(u"千代田区")}, {U(u"1000001"), U(u"千代田区千代田")}};
    EXPECT_EQ(stored(U(u"郵便番号_顧客")), two);
    // The default table stays empty because setTable named the other one.
    EXPECT_TRUE(stored().isEmpty());
    ASSERT_EQ(log.size(), 1);
    EXPECT_EQ(log[0].action, U(u"取込"));
    EXPECT_EQ(log[0].func[0], U(u"郵便番号"));
    EXPECT_EQ(log[0].func[1], U(u"2件"));

    boxes.clear();
    // The answer has to be queued before the click, since the handler takes it while the box is
    // being asked.
    answers = {MsgBox::vbCancel};
    d.pbAdd_Click();
    EXPECT_EQ(stored(U(u"郵便番号_顧客")), two);
    EXPECT_EQ(log.size(), 1);
}

// The read and the import let the window events run at once and then at most every
// 50 ms, not once a line or row: a timer of no interval ticks once each time they run.
// On a pacer's clock that stands still they run once a pass; on one that moves 50 ms
// between two looks they run on every line and row.
qint64 g_postalClockMs = 0;
qint64 g_postalClockStep = 0;
// The clock moves before it is read, so two successive readings differ by exactly one step. With a
// step of 0 the interval never runs out; with a step of one interval it has run out at each look.
qint64 postalClock() { return g_postalClockMs += g_postalClockStep; }

TEST_F(PostalImportTest, ReadingAndImportingLetTheEventsRunAtMostEveryFiftyMilliseconds) {
    QStringList lines;
    for (int i = 0; i < 400; ++i)
        lines << line(u"1000001", u"東京都", u"千代田区", u"千代田");
    const QString path = writeCsv(lines);
    mShellKt::EventPacer::setClockForTests(postalClock);
    const struct {
        qint64 step;
        bool everyRow;
    } clocks[] = {{0, false}, {mShellKt::EventPacer::kIntervalMs, true}};
    for (const auto& c : clocks) {
        SCOPED_TRACE(c.step);
        // The running total is not set back between the rounds, because just the differences
        // between readings count.
        g_postalClockStep = c.step;
        { ldb::Database db; mShellKt::OpenMainDatabase(db); db.execute(U(u"DELETE FROM 郵便番号_顧客")); }
        dGetPostData d;
        d.setTable(U(u"郵便番号_顧客"));
        int ticks = 0;
        QTimer timer;
        timer.setInterval(0);
        QObject::connect(&timer, &QTimer::timeout, [&ticks] { ++ticks; });
        timer.start();
        // Reads the file directly, without the chooser, so no other dialog adds timer ticks.
        d.ReadFile(path);
        EXPECT_EQ(d.ListedRows(), 400);
        if (c.everyRow)
            EXPECT_GE(ticks, 400);
        else
            EXPECT_LE(ticks, 2);
        EXPECT_GE(ticks, 1);
        child<QPushButton>(d, QStringLiteral("AllCheck"))->click();
        // Counting restarts after the click that marks the rows, so that ticks from marking are
        // not taken for ticks of the import.
        ticks = 0;
        d.pbAdd_Click();
        timer.stop();
        // The 400 rows carry the same code and address, so this also shows that the import stores
        // duplicates and does not merge them.
        EXPECT_EQ(stored(U(u"郵便番号_顧客")).size(), 400);
        if (c.everyRow)
            EXPECT_GE(ticks, 400);
        else
            EXPECT_LE(ticks, 2);
        EXPECT_GE(ticks, 1);
    }
    // The replacement clock is global to the pacer and would otherwise stay in force for later
    // tests.
    mShellKt::EventPacer::setClockForTests(nullptr);
}

// A failure on one row stores none of the marked rows and keeps the marks; importing
// again once the database takes the rows stores each pair once.
TEST_F(PostalImportTest, AFailingRowStoresNoneAndTheRetryStoresEachPairOnce) {
    // A row that was there before the import shows that undoing the failed run leaves older data
    // alone.
    insert({{U(u"9990001"), U(u"既存")}});
    {
        ldb::Database db;
        mShellKt::OpenMainDatabase(db);
        // The refused code is the fourth of the six listed rows, so the rows written ahead of it
        // have to be taken back as well.
        failWritesWhen(db, QStringLiteral("郵便番号"), "INSERT", QStringLiteral("NEW.\"郵便番号\" = '5300001'"));
    }
    dGetPostData d;
    d.setTable(U(u"郵便番号"));
    choose(d, writeCsv(kLines));
    child<QPushButton>(d, QStringLiteral("AllCheck"))->click();
    d.pbAdd_Click();
    // The first box is the question before the import, the second reports the failure.
    ASSERT_EQ(boxes.size(), 2);
    EXPECT_EQ(boxes[1].title, U(u"データ取込エラー"));
    EXPECT_TRUE(boxes[1].prompt.startsWith(U(u"データ取込中に予期せぬエラーが発生しました。\r\nErrNumber：")));
    EXPECT_EQ(stored(), (QList<Pair>{{U(u"9990001"), U(u"既存")}}));
    EXPECT_TRUE(log.isEmpty());
    EXPECT_TRUE(d.isEnabled());
    EXPECT_TRUE(child<QPushButton>(d, QStringLiteral("pbAdd"))->isEnabled());
    // The retry below marks nothing again; it depends on these marks.
    EXPECT_EQ(marks(d), QStringList(6, QStringLiteral(" ■")));

    {
        ldb::Database db;
        mShellKt::OpenMainDatabase(db);
        clearForcedFailures(db);
    }
    boxes.clear();
    d.pbAdd_Click();
    ASSERT_EQ(boxes.size(), 2);
    EXPECT_EQ(boxes[1].prompt, U(u"6件の郵便番号データ取得が正常に終了しました。"));
    QStringList codes;
    for (const Pair& p : stored())
        codes << p.first;
    // Six imported codes and the older one make seven. A row left over from the failed run would
    // appear here twice.
    EXPECT_EQ(codes, (QStringList{QStringLiteral("0600001"), QStringLiteral("0600002"), QStringLiteral("1000000"), QStringLiteral("1000001"),
                                  QStringLiteral("1600022"), QStringLiteral("5300001"), QStringLiteral("9990001")}));
    EXPECT_EQ(log.size(), 1);
}

TEST_F(PostalImportTest, CloseButtonRepeatsTheLookupsLastSearchCloseBoxDoesNot) {
    dPostAddrEx lookup;
    lookup.Prepare(U(u"郵便番号"), 1, QStringLiteral("100"), QString());
    // This search on an empty table is the one that the import's close button repeats later.
    lookup.PostQuery_Search(QStringLiteral("100"), QString(), U(u"郵便番号"));
    EXPECT_EQ(lookup.RowCount(), 0);
    // The order matters: the first round stores the pair but leaves the look-up at 0 rows, and the
    // second stores it again before refreshing, so the look-up must show 1 row for 2 stored.
    for (bool closeButton : {false, true}) {
        dGetPostData d;
        d.setTable(U(u"郵便番号"));
        d.setLookup(&lookup, QStringLiteral("100"), QString());
        choose(d, writeCsv(kLines));
        d.listMouseDown(1, 1);
        d.listMouseUp(1, 1);
        d.pbAdd_Click();
        if (closeButton)
            d.pbClose_Click();
        else
            d.reject();
        EXPECT_EQ(lookup.RowCount(), closeButton ? 1 : 0);  // the pair stored twice is listed once
    }
    EXPECT_EQ(stored(), (QList<Pair>{{U(u"1000000"), U(u"東京都千代田区")}, {U(u"1000000"), U(u"東京都千代田区")}}));
}

} // namespace

namespace {

// The way a user reaches the import: the postal-code button of a register opens the
// look-up in maintenance mode, its import button opens the import dialog.
TEST_F(PostalImportTest, ReachedFromTheLookUpAndRefreshesItOnClose) {
    const QString path = writeCsv(kLines);
    QString code = QStringLiteral("1000"), address;
    // Starting at -1 keeps a callback that did not run apart from a list with no rows.
    int listedBefore = -1, listedAfter = -1;
    bool importVisible = false;
    QPoint importCentre, screenCentre;
    // Opening a modal dialog blocks the caller, so the action for it is registered beforehand: the
    // outer one before PostSearch, the inner one before the click on the import button.
    whenOpenDialog<dPostAddrEx>([&](dPostAddrEx& lookup) {
        listedBefore = lookup.RowCount();
        importVisible = child<QPushButton>(lookup, QStringLiteral("pbGetPostData"))->isVisible();
        whenOpenDialog<dGetPostData>([&](dGetPostData& d) {
            importCentre = d.geometry().center();
            screenCentre = QGuiApplication::primaryScreen()->availableGeometry().center();
            choose(d, path);
            child<QPushButton>(d, QStringLiteral("AllCheck"))->click();
            d.pbAdd_Click();
            child<QPushButton>(d, QStringLiteral("pbClose"))->click();
        });
        child<QPushButton>(lookup, QStringLiteral("pbGetPostData"))->click();
        // The click returns once the import dialog has closed, so this count is taken after the
        // refresh.
        listedAfter = lookup.RowCount();
        lookup.reject();
    });
    EXPECT_EQ(dPostAddrEx::PostSearch(code, address, U(u"郵便番号"), -1, -1, 1, 0), 1);
    EXPECT_TRUE(importVisible);
    // A few pixels of slack absorb the rounding of the two centre points.
    EXPECT_LE((importCentre - screenCentre).manhattanLength(), 4) << "centred on the screen, not over the look-up";
    EXPECT_EQ(listedBefore, 0);
    EXPECT_EQ(listedAfter, 2);  // 1000000 and 1000001 under the last search "1000"
    EXPECT_EQ(stored().size(), 6);
    // The look-up was left by reject, so the caller's code stays as it was passed in.
    EXPECT_EQ(code, QStringLiteral("1000"));
}

} // namespace
