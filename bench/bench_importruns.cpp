// The import runs behind "取込開始" of the CSV window (customers and properties), the REINS
// window (an east file) and the placement window, over 1,000 and 3,000 rows, each
// through the window's own button on a new data folder, against a bare loop of the same
// bound inserts with the same transactions (one per row, with the same satellite rows)
// in the same process. Each figure is the best of a few turns, the run and its loop in
// turn, so that the load of the machine weighs on both alike. The main prints, per run:
// the time of the import button (the run), the time of opening the window and reading
// the file before it (with the reading's own pauses), the bare loop, the run's ratio to
// the loop and the ratio of both together, and the run's time per row against the
// first size.
//
//   bench_bench_importruns [rows...] [kind...]   (default: 1000 3000 and every kind;
//                                                 turns from BENCH_TURNS, 2)
//
// The data folders are made under TMPDIR: on a disk the commits' syncs weigh on both
// sides (what a user's folder sees); TMPDIR=/dev/shm leaves the runs' own work alone.
// BENCH_VERBOSE prints the boxes and each run's first and last result lines.
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QTimer>
#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTemporaryDir>

#include <cstdio>
#include <functional>
#include <memory>

#include "core/accounts/cStoreContext.h"
#include "core/config/ConfigSetting.h"
#include "core/schema/SystemSchema.h"
#include "core/shellkt/mShellKt_db.h"
#include "exchange/csv/fCsvGet.h"
#include "exchange/placement/fPlacementGet.h"
#include "exchange/reins/fReinsGet.h"
#include "exchange/reins/fReinsGetRequest.h"
#include "exchange/repeat/RepeatRules.h"
#include "exchange_reins/EastFixture.h"
#include "platform/controls/VbCheckBox.h"
#include "platform/controls/VbTextBox.h"
#include "platform/db/Database.h"
#include "platform/db/SchemaRegistry.h"
#include "platform/db/Transaction.h"
#include "platform/dialogs/FileChooser.h"
#include "platform/dialogs/MessageService.h"
#include "platform/ini/IniFile.h"
#include "platform/os/AppEnv.h"
#include "platform/text/TextCodec.h"
#include "platform/vb/Clock.h"
#include "ui/grid/FlexGrid.h"
#include "platform/os/Allocator.h"

namespace {

// Measures how long the import windows take to store a generated file, compared with a plain loop
// of similar inserts. For each kind and row count, measure builds the file's bytes once and then,
// turn by turn, gives the window's run and the bare loop a new Folder each. The run functions
// drive the real window up to its import button, and clickImport leaves that click's time in the
// shared lastImport, from which measure takes it. The main sets up the process-wide hooks before
// the first Folder is made, because preparing the databases depends on the registered tables.
class Store : public cStoreContext {
public:
    int VPNReadAdminLevel() const override { return 1; }
    QString AddCaptionInfo(const QString& c) const override { return c; }
};

// A new data folder, signed in as "bench", with the masters the rows name.
struct Folder {
    // The destructor body closes the database objects first; the members then go in reverse order,
    // so the folder is deleted after db.
    QTemporaryDir dir;
    ldb::Database db;
    Folder() {
        // The application folder is process-wide, so only one Folder may be alive at a time, and
        // the paths below resolve inside the newest one.
        AppEnv::setAppFolder(dir.path());
        AppEnv::setUserName(QStringLiteral("bench"));
        for (const char* sub : {"system", "Output", "Temp", "in"})
            QDir().mkpath(AppEnv::appPath(QString::fromLatin1(sub)));
        // Drops ini contents cached from the previous turn's folder.
        IniFile::clearCache();
        mShellKt::PrepareDatabases();
        mShellKt::OpenMainDatabase(db);
        db.execute(QStringLiteral("INSERT INTO 沿線マスタ (沿線番号,沿線名,表示名,表示順位,レインズ沿線番号) VALUES (123,'山手線','JR山手線',7,'123')"));
        db.execute(QStringLiteral("INSERT INTO 駅名マスタ (沿線番号,駅番号,駅名,表示名,表示順位,レインズ駅番号) VALUES (123,45,'渋谷','しぶや',2,'45')"));
    }
    ~Folder() { mShellKt::CloseObjects(db); }
    QString write(const QString& name, const QByteArray& bytes) const {
        const QString path = AppEnv::appPath(name);
        // The file object closes when the function returns, so the bytes are written out before
        // the caller opens the path.
        QFile f(path);
        f.open(QIODevice::WriteOnly);
        f.write(bytes);
        return path;
    }
    // The bare loop: one immediate transaction per row running the statements given.
    double bareLoop(int rows, const std::function<void(ldb::Database&, int)>& row) {
        QElapsedTimer t;
        t.start();
        for (int r = 1; r <= rows; ++r) {
            // The transaction is opened and committed inside the loop, so the commit cost of every
            // row is part of the measured time.
            ldb::Transaction tx(db, ldb::Transaction::Start::Immediate);
            row(db, r);
            tx.commit();
        }
        return double(t.nsecsElapsed()) / 1e9;
    }
};

// The first result line and the totals, when BENCH_VERBOSE is set.
void showLines(const QListWidget* list) {
    if (!qEnvironmentVariableIsSet("BENCH_VERBOSE"))
        return;
    // The range check drops positions a short list does not have: with one line the positions are
    // 1, -2, -1 and 0, and only 0 is printed.
    for (int i : {1, list->count() - 3, list->count() - 2, list->count() - 1})
        if (i >= 0 && i < list->count())
            std::fprintf(stderr, "line %d: %s\n", i, qPrintable(list->item(i)->text()));
}

// The import button's click of the turn being measured, and how often the events ran
// meanwhile (a timer of no interval ticks once each time).
struct ImportClick {
    double seconds = 0;
    int eventRuns = 0;
} lastImport;

void clickImport(QPushButton* button) {
    int ticks = 0;
    QTimer timer;
    // A timer with interval 0 fires whenever the event loop gets to run. During the click that
    // happens only if the import itself lets events through, so the ticks count those occasions; 0
    // means the window was blocked throughout.
    timer.setInterval(0);
    QObject::connect(&timer, &QTimer::timeout, [&ticks] { ++ticks; });
    timer.start();
    QElapsedTimer t;
    t.start();
    button->click();
    // The click returns when the import's handler is done, so this is the whole import, read
    // before the timer is stopped.
    lastImport.seconds = double(t.nsecsElapsed()) / 1e9;
    timer.stop();
    lastImport.eventRuns = ticks;
}

double seconds(const std::function<void()>& f) {
    QElapsedTimer t;
    t.start();
    f();
    return double(t.nsecsElapsed()) / 1e9;
}

// ---- CSV ----

QByteArray customerCsv(int rows) {
    // The column order here must match the fields below. Row 7 becomes 7, 客7, 青山3丁目 (1 + 7 % 5)
    // and 03-1234-0007; the number is padded to four digits and starts over at row 10,000.
    QString text = QStringLiteral("顧客番号,氏名,住所,TEL,Email,ランク\r\n");
    for (int k = 1; k <= rows; ++k)
        text += QStringLiteral("%1,客%1,東京都港区青山%2丁目,03-1234-%3,c%1@example.jp,A\r\n").arg(k).arg(1 + k % 5).arg(k % 10000, 4, 10, QChar(u'0'));
    return TextCodec::toCp932(text);
}

QByteArray propertyCsv(int rows) {
    // Row 45 gets 青山ハイツ5, 1丁目 and a rent of 50000 + 45 * 1000 = 95000. Name, address and rent
    // together repeat every 200 rows, so only the property number tells such rows apart.
    QString text = QStringLiteral("物件番号,種別,物件名,住所1,賃料,面積㎡\r\n");
    for (int k = 1; k <= rows; ++k)
        text += QStringLiteral("%1,0,青山ハイツ%2,東京都港区青山%3丁目,%4,25\r\n").arg(k).arg(k % 40).arg(1 + k % 5).arg(50000 + k % 50 * 1000);
    return TextCodec::toCp932(text);
}

// The CSV window's run over the file; the rows stored.
int csvRun(Folder& folder, const QString& path) {
    // Empties the seven rule slots before the window is made, so that no rule set earlier affects
    // the rows.
    for (int k = 0; k < 7; ++k)
        RepeatRules::csvRuleSlot(k).clear();
    auto w = std::make_unique<fCsvGet>();
    w->Form_Load();
    w->show();
    // The box shows the bare file name, while the reading below is given the full path.
    w->ctl<QLineEdit>(QStringLiteral("TxFileNm"))->setText(QFileInfo(path).fileName());
    w->ReadCsvFile(path);
    w->ChkGet_Click(true);
    clickImport(w->ctl<QPushButton>(QStringLiteral("pbDataGet")));
    showLines(w->LvwKekka());
    // Counted while the window still exists, since the list belongs to it.
    const int n = w->LvwKekka()->count();
    w.reset();
    Q_UNUSED(folder);
    return n;
}

// Deleting before inserting keeps a single record for the file: after row 3 there is one record,
// with 行 = 3. The name, size and hash are constants that only have to match between the two
// statements.
void progressRecord(ldb::Database& db, int row) {
    db.execute(QStringLiteral("DELETE FROM CSV取込記録 WHERE ファイル名=? AND サイズ=? AND ハッシュ=?"),
               {QStringLiteral("c.csv"), 1000.0, QStringLiteral("00ff")});
    db.execute(QStringLiteral("INSERT INTO CSV取込記録 (ファイル名,サイズ,ハッシュ,行,更新日時) VALUES (?,?,?,?,?)"),
               {QStringLiteral("c.csv"), 1000.0, QStringLiteral("00ff"), row, Clock::now()});
}

// Adds one to the counter and reads the result back, so a counter at 41 gives 42; without a row it
// gives 0. The caller's transaction holds both statements. The column name is joined into the SQL
// because a name cannot be bound as a value, so pass only fixed names.
qint64 takeNumber(ldb::Database& db, const QString& column) {
    db.execute(QStringLiteral("UPDATE 共通定義マスタ SET ") + column + QStringLiteral("=") + column + QStringLiteral("+1"));
    ldb::Recordset rs = db.openRecordset(QStringLiteral("SELECT ") + column + QStringLiteral(" FROM 共通定義マスタ"),
                                         ldb::RecordsetKind::Snapshot);
    const qint64 n = rs.eof() ? 0 : rs[0].toLong();
    rs.close();
    return n;
}

void bareCustomer(ldb::Database& db, int k) {
    // The customer number comes from the counter; k only shapes the texts, by the same formulas as
    // customerCsv, so both sides store values of the same length.
    const qint64 no = takeNumber(db, QStringLiteral("顧客番号"));
    db.execute(QStringLiteral("INSERT INTO 顧客マスタ (顧客番号,氏名,住所,TEL,Email,ランク,接客状況コード,編集日,登録日) "
                              "VALUES (?,?,?,?,?,?,?,?,?)"),
               {no, QStringLiteral("客%1").arg(k), QStringLiteral("東京都港区青山%1丁目").arg(1 + k % 5),
                QStringLiteral("03-1234-%1").arg(k % 10000, 4, 10, QChar(u'0')), QStringLiteral("c%1@example.jp").arg(k),
                QStringLiteral("A"), QString(200, u'0'), QStringLiteral("2026/12/29 03:00:00"), QStringLiteral("26/12/29")});
    progressRecord(db, k);
}

void bareProperty(ldb::Database& db, int k) {
    const qint64 no = takeNumber(db, QStringLiteral("物件番号"));
    // The new number serves as both 物件番号 and 物件コード. The rent follows propertyCsv's formula, and a
    // change there belongs here too.
    db.execute(QStringLiteral("INSERT INTO T_取扱物件 (物件番号,物件コード,種別,物件分類,物件名,住所1,賃料,面積㎡,登録日,編集日) "
                              "VALUES (?,?,0,0,?,?,?,25,?,?)"),
               {no, no, QStringLiteral("青山ハイツ%1").arg(k % 40), QStringLiteral("東京都港区青山%1丁目").arg(1 + k % 5),
                50000 + k % 50 * 1000, QStringLiteral("26/12/29"), QStringLiteral("2026/12/29 03:00:00")});
    db.execute(QStringLiteral("INSERT INTO 物件分類変更履歴 (物件番号,分類,日付) VALUES (?,0,?)"), {no, QStringLiteral("2026/12/29")});
}

// ---- REINS east ----

QByteArray eastFile(int rows) {
    QStringList lines;
    // Only field 1 is set per row; its quotes are part of the value. Row 1 gets 1000 followed by
    // 00000001, so each row has its own twelve-digit number.
    for (int k = 1; k <= rows; ++k)
        lines << EastFixture::line({{1, QStringLiteral("\"1000%1\"").arg(k, 8, 10, QChar(u'0'))}});
    return EastFixture::cp932(lines);
}

int reinsRun(Folder& folder, const QString& path) {
    Q_UNUSED(folder);
    // These settings are global and stay set after the run. placementRun assigns its own line and
    // station names, so the kinds can run in any order.
    ConfigSetting.ReinsArea = 0;
    ConfigSetting.TrainNm = QStringLiteral("沿線");
    ConfigSetting.StationNm = QStringLiteral("駅");
    ConfigSetting.ExciseTax = QStringLiteral("1.08");
    ConfigSetting.Brokerage = 100;
    ConfigSetting.KouzyoMode = 1;
    // Stands in for the file dialog, so the click on the file button gets the path at once. The
    // path is captured by value, and the handler is removed at the end of the run.
    FileChooser::setHandler([path](const FileChooser::OpenRequest&) { return path; });
    // The request carries a pointer to this widget, so it has to outlive the import window, which
    // is deleted further down.
    QWidget owner;
    fReinsGet* w = fReinsGet::Open(fReinsGetRequest{.EstMastWnd = &owner});
    w->ctl<VbCheckBox>(QStringLiteral("chkNewReins"))->setValue(0);
    w->ctl<VbTextBox>(QStringLiteral("txTesuryo"))->setText(QString());
    w->ctl<QPushButton>(QStringLiteral("pbFileSel"))->click();
    w->ChkGet_Click(true);
    clickImport(w->ctl<QPushButton>(QStringLiteral("pbDataGet")));
    showLines(w->LvwKekka());
    const int n = w->LvwKekka()->count();
    if (qEnvironmentVariableIsSet("BENCH_VERBOSE"))
        std::fprintf(stderr, "write error: %s\n", qPrintable(w->WriteError.description));
    delete w;
    // The main never enters the application's event loop, so objects waiting for deleteLater are
    // destroyed here instead of piling up over the turns.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    FileChooser::setHandler({});
    return n;
}

void bareReins(ldb::Database& db, int k) {
    const qint64 no = takeNumber(db, QStringLiteral("物件番号"));
    // The result of this agent look-up is not used; the query is run for its cost alone.
    ldb::Recordset agent = db.openRecordset(QStringLiteral("SELECT 業者No FROM 業者マスタ WHERE 業者Tel=?"),
                                            ldb::RecordsetKind::Snapshot, 0, {QStringLiteral("03-1234-5678")});
    agent.close();
    db.execute(QStringLiteral("INSERT INTO T_取扱物件 (物件番号,物件コード,種別,物件分類,住所1,賃料,面積㎡,レインズ番号,沿線番号,駅番号,登録日,編集日) "
                              "VALUES (?,?,0,0,?,?,25,?,123,45,?,?)"),
               {no, no, QStringLiteral("東京都新宿区西新宿1丁目"), 85000, QStringLiteral("1000%1").arg(k, 8, 10, QChar(u'0')),
                QStringLiteral("26/12/29"), QStringLiteral("2026/12/29 03:00:00")});
    db.execute(QStringLiteral("INSERT INTO 物件分類変更履歴 (物件番号,分類,日付) VALUES (?,0,?)"), {no, QStringLiteral("2026/12/29")});
}

// ---- placement ----

QByteArray placementFile(int rows) {
    // Turns a and b into "a","b" and a line end. Quotes inside a field are not doubled, so the
    // fields must not contain any.
    const auto line = [](const QStringList& fields) { return u'"' + fields.join(QStringLiteral("\",\"")) + QStringLiteral("\"\r\n"); };
    // These five values fill the first five headings and are the same on every row, so the whole
    // file names a single agent. The nine values added per row fill the other nine headings.
    const QStringList office{QStringLiteral("ABC不動産"), QStringLiteral("03-1111"), QStringLiteral("03-2222"),
                             QStringLiteral("abc@example.jp"), QStringLiteral("http://abc.example.jp")};
    QString text = line({u"会社名"_qs, u"Tel"_qs, u"Fax"_qs, u"Email"_qs, u"URL"_qs, u"物件番号"_qs, u"物件分類"_qs, u"種別"_qs,
                         u"賃料"_qs, u"住所1"_qs, u"沿線"_qs, u"駅名"_qs, u"徒歩"_qs, u"メモ"_qs});
    for (int k = 1; k <= rows; ++k)
        text += line(office + QStringList{QString::number(1000 + k), u"0"_qs, u"0"_qs, QString::number(50000 + k % 50 * 1000),
                                          QStringLiteral("東京都港区青山%1丁目").arg(1 + k % 5), u"山手線"_qs, u"渋谷"_qs, u"5"_qs,
                                          u"ファイルのメモ"_qs});
    return TextCodec::toCp932(text);
}

int placementRun(Folder& folder, const QString& path) {
    Q_UNUSED(folder);
    // Both names equal the line and station headings that placementFile writes.
    ConfigSetting.TrainNm = QStringLiteral("沿線");
    ConfigSetting.StationNm = QStringLiteral("駅名");
    auto w = std::make_unique<fPlacementGet>();
    w->Form_Load();
    w->show();
    // Must be in place before the click on the next line, which asks for the file.
    FileChooser::setHandler([path](const FileChooser::OpenRequest&) { return path; });
    w->ctl<QPushButton>(QStringLiteral("pbOpenFile"))->click();
    w->ctl<QPushButton>(QStringLiteral("rbnSelect"))->click();
    clickImport(w->ctl<QPushButton>(QStringLiteral("pbDataGet")));
    showLines(w->ListView1());
    const int n = w->ListView1()->count();
    w.reset();
    FileChooser::setHandler({});
    return n;
}

void barePlacement(ldb::Database& db, int k) {
    const qint64 no = takeNumber(db, QStringLiteral("物件番号"));
    db.execute(QStringLiteral("INSERT INTO T_取扱物件 (物件番号,物件コード,種別,物件分類,住所1,賃料,沿線番号,駅番号,徒歩,元付業者No,登録日,編集日) "
                              "VALUES (?,?,0,0,?,?,123,45,5,1,?,?)"),
               {no, no, QStringLiteral("東京都港区青山%1丁目").arg(1 + k % 5), 50000 + k % 50 * 1000,
                QStringLiteral("26/12/29"), QStringLiteral("2026/12/29 03:00:00")});
    // The second value follows the file's numbering: row 1 is written there as 1001 and here as
    // 1-1001.
    db.execute(QStringLiteral("INSERT INTO 客付ダウンロードマスタ (物件番号,keltoNo,登録日,更新日) VALUES (?,?,'2026/12/29','')"),
               {no, QStringLiteral("1-%1").arg(1000 + k)});
    db.execute(QStringLiteral("INSERT INTO 物件分類変更履歴 (物件番号,分類,日付) VALUES (?,0,?)"), {no, QStringLiteral("2026/12/29")});
}

// One import to compare: bytes makes the file for a row count, run returns the number of result
// lines, and bare stores one row given its number, starting at 1. The file path is relative to the
// data folder and must lie in a subfolder that Folder creates.
struct Kind {
    const char* name;
    QString file;
    std::function<QByteArray(int)> bytes;
    std::function<int(Folder&, const QString&)> run;
    std::function<void(ldb::Database&, int)> bare;
};

struct Figure {
    // The huge starting values make the first turn's times win. run and bare are lowest values of
    // their own and may come from different turns, while read and eventRuns belong to the turn
    // that gave run.
    double run = 1e300, read = 0, bare = 1e300;
    int eventRuns = 0;  // how often the fastest run let the events run
};

Figure measure(const Kind& kind, int rows, int turns) {
    Figure best;
    // Built once, outside the timed part, so every turn of a size imports identical bytes.
    const QByteArray bytes = kind.bytes(rows);
    for (int t = 0; t < turns; ++t) {
        {
            // The inner block removes this folder before the loop below makes its own.
            Folder f;
            const QString path = f.write(kind.file, bytes);
            int lines = 0;
            lastImport = {};
            const double whole = seconds([&] { lines = kind.run(f, path); });
            if (lastImport.seconds < best.run) {
                best.run = lastImport.seconds;
                // What is left of the turn besides the click: opening the window, reading the file
                // and closing the window again.
                best.read = whole - lastImport.seconds;
                best.eventRuns = lastImport.eventRuns;
            }
            // Too few result lines are only reported; the time still counts.
            if (lines < rows)
                std::fprintf(stderr, "%s: %d result lines for %d rows\n", kind.name, lines, rows);
        }
        {
            // A new folder gives the loop the same starting tables as the window's run.
            Folder f;
            best.bare = std::min(best.bare, f.bareLoop(rows, kind.bare));
        }
    }
    return best;
}

} // namespace

int main(int argc, char** argv) {
    Allocator::returnSmallBlocksAtOnce();
    // Qt picks its platform when QApplication is constructed, so the default has to be set before
    // that; a value from the environment is kept.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    // Has to come before the first Folder, whose constructor prepares the databases.
    SystemSchema::registerTables(ldb::SchemaRegistry::instance());
    fReinsGet::registerWindow();
    fPlacementGet::registerWindow();
    Store store;
    setStoreContext(&store);
    // Time stands still for the whole process, and the bare inserts carry the same moment as fixed
    // text.
    Clock::setFixed(QDateTime(QDate(2026, 12, 29), QTime(3, 0)));
    const bool verbose = qEnvironmentVariableIsSet("BENCH_VERBOSE");
    MsgBox::setHandler([verbose](const MsgBox::Request& r) {
        if (verbose)
            std::fprintf(stderr, "box: %s\n", qPrintable(r.prompt));
        // Takes the first answer listed for the box, or OK if none is listed, so that an import
        // never waits for a user.
        return r.answers.isEmpty() ? int(MsgBox::vbOK) : r.answers.first();
    });
    QList<int> sizes;
    QStringList only;
    for (int i = 1; i < argc; ++i) {
        bool ok = false;
        const int n = QString::fromLocal8Bit(argv[i]).toInt(&ok);
        // A number is a row count and anything else a kind's name, so "500 placement" runs only
        // the placement import, with 500 rows. A name that matches no kind selects nothing.
        if (ok)
            sizes << n;
        else
            only << QString::fromLocal8Bit(argv[i]);
    }
    if (sizes.isEmpty())
        sizes = {1000, 3000};
    const int turns = qEnvironmentVariableIsSet("BENCH_TURNS") ? qEnvironmentVariableIntValue("BENCH_TURNS") : 2;
    const Kind kinds[] = {
        {"csv-customers", QStringLiteral("Output/c.csv"), customerCsv, csvRun, bareCustomer},
        {"csv-properties", QStringLiteral("Output/p.csv"), propertyCsv, csvRun, bareProperty},
        {"reins-east", QStringLiteral("in/east.csv"), eastFile, reinsRun, bareReins},
        {"placement", QStringLiteral("Temp/placement.mtk"), placementFile, placementRun, barePlacement},
    };
    for (const Kind& k : kinds) {
        if (!only.isEmpty() && !only.contains(QString::fromLatin1(k.name)))
            continue;
        double firstPerRow = 0;
        for (int n : sizes) {
            const Figure f = measure(k, n, turns);
            // Milliseconds per row: 2 s for 1,000 rows is 2.0. If 3,000 rows then take 7.5 s, that
            // is 2.5 per row and 1.25 against the first size; a value near 1 means the time grows
            // in step with the rows.
            const double perRow = f.run / n * 1000;
            // Zero means that no size of this kind has been measured yet.
            if (firstPerRow == 0)
                firstPerRow = perRow;
            std::printf("%-15s %6d rows: run %8.2f s (%.3f ms/row), read %5.2f s, bare loop %7.2f s, ratio %5.2f "
                        "(with the read %5.2f), per row vs first size %.2f, events let run %d times (every %.0f ms)\n",
                        k.name, n, f.run, perRow, f.read, f.bare, f.run / f.bare, (f.run + f.read) / f.bare,
                        perRow / firstPerRow, f.eventRuns, f.eventRuns > 0 ? f.run * 1000 / f.eventRuns : 0.0);
            // Shows each result as soon as it is known, even when the output goes to a pipe or a
            // file.
            std::fflush(stdout);
        }
    }
    // The hook points to the local store, so it is cleared before store goes out of scope.
    setStoreContext(nullptr);
    return 0;
}
