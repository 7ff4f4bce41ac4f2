/*
 * Runs a background mailer: timers on the event loop refresh a lock file, poll a request file and
 * start passes that send planned step mails and then queued test mails. A pass copies the due rows
 * into memory and closes the database, then takes the rows one by one through reading texts,
 * sending and recording. Each send leaves a committed trace just before the mail is handed to the
 * server and another after the answer, and later passes decide from these what may still be sent.
 * The waits between mails run a nested event loop, so requests arrive in mid-pass; the pause and
 * in-pass flags keep that from starting a second pass. The selected store number is shared by all
 * table and folder names, so each row sets it and the pass restores it at the end.
 */
#include "stepmail/delivery/cStepDelivery.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSet>
#include <QTimer>

#include "core/config/SettingsFile.h"
#include "core/config/SettingsPaths.h"
#include "core/log/cLogger2.h"
#include "core/os/cModfileInfo.h"
#include "core/shellkt/StoreTables.h"
#include "core/shellkt/mShellKt_db.h"
#include "fixedkey/IFixedKeyText.h"
#include "mail/cMailData.h"
#include "mail/cMailSend.h"
#include "platform/db/Database.h"
#include "platform/db/Engine.h"
#include "platform/db/Recordset.h"
#include "platform/db/TableDef.h"
#include "platform/db/Transaction.h"
#include "platform/db/Workspace.h"
#include "platform/mail/Pop3Client.h"
#include "platform/mail/SmtpClient.h"
#include "platform/os/AppEnv.h"
#include "platform/os/NamedMutex.h"
#include "platform/vb/AppError.h"
#include "platform/vb/Clock.h"
#include "stepmail/cStepmailManager.h"

namespace {

// The request texts must match what the requesting program writes, apart from letter case and
// surrounding blanks, which PollRequests ignores.
const QString kStartRequest = QStringLiteral("mod process start request.");
const QString kPauseRequest = QStringLiteral("mod process pause request.");
const QString kExitRequest = QStringLiteral("mod exit request.");
const QString kParamRequest = QStringLiteral("mod refresh param request.");
const QString kRefreshMessage = QStringLiteral("app stepmail refresh.");
const QString kLogTable = QStringLiteral("配信ログ");
constexpr int kLockMs = 10000;
constexpr int kRequestMs = 500;
// 配信受渡記録.状態
constexpr int kHanded = 1;
// Must stay greater than kHanded: sendRow keeps the highest state it finds for a side, so taken
// has to win over handed.
constexpr int kTaken = 2;

// The name is appended with no separator, so AppFolder() has to end in one.
QString controlFile(const char* name) { return AppFolder() + QString::fromLatin1(name); }

// Store 0 stands for the unnumbered data set and gives an empty text; store 3 gives "3".
QString storeText(qint64 store) { return store == 0 ? QString() : QString::number(store); }

// Restores the selected data set when a pass leaves.
struct StoreGuard {
    // Read when the guard is built, so the guard must be declared before the first setSelectNumber
    // of a pass. The destructor then restores it on early returns and exceptions too.
    QString saved = StoreTables::SelectNumber();
    ~StoreGuard() { StoreTables::setSelectNumber(saved); }
};

// The "*.eml" files of a folder named by a GUID.
QSet<QString> storedFiles(const QString& folder) {
    QSet<QString> out;
    // Cutting four characters removes ".eml" and leaves the bare name that sendOne compares with
    // GOID. A folder that does not exist gives an empty set.
    for (const QString& name : QDir(folder).entryList({QStringLiteral("*.eml")}, QDir::Files))
        out.insert(name.left(name.size() - 4));
    return out;
}

bool isGuid(const QString& text) {
    // The anchors demand that the whole text is the GUID, braces included. With \z even a trailing
    // line break fails, which $ would let through.
    static const QRegularExpression guid(QStringLiteral(
        "\\A\\{[0-9A-Fa-f]{8}-[0-9A-Fa-f]{4}-[0-9A-Fa-f]{4}-[0-9A-Fa-f]{4}-[0-9A-Fa-f]{12}\\}\\z"));
    return guid.match(text).hasMatch();
}

// An empty text stored as "" rather than Null.
QString nonNull(const QString& text) { return text.isEmpty() ? QString(QLatin1String("")) : text; }

} // namespace

// One planned row, copied out of the recordset so that no database handle is open during the sends
// and waits, which can take long. planId names the planned row itself, listId the customer's
// registration that may own several such rows.
struct cStepDelivery::Due {
    qint64 planId = 0;
    qint64 listId = 0;
    qint64 serial = 0;
    qint64 stepNo = 0;
    qint64 stepId = 0;
    qint64 customer = 0;
    qint64 store = 0;
    qint64 pcDocument = 0;
    qint64 mobileDocument = 0;
    int target = 0;
    int account = 0;
};

// Defined here and not in the header because m_instance is a unique_ptr to NamedMutex, which the
// header only declares; the constructor and destructor need the complete type.
cStepDelivery::cStepDelivery() = default;

// Only an instance that got through the mutex in Start cleans up, so a refused second instance
// never removes the lock file of the running one.
cStepDelivery::~cStepDelivery() {
    if (m_started)
        Finish();
}

// ---- settings, lock and requests ----------------------------------------------

void cStepDelivery::ReadSettings() {
    // Values are taken as written: the settings page keeps them in their ranges.
    try {
        // The members are assigned one after another, so when a read throws, those already read
        // keep their new values and the rest keep the earlier ones or the defaults.
        const SettingsFile step(SettingsPaths::systemFile(QStringLiteral("SysStep.ini")));
        const QString section = QStringLiteral("Property");
        // The lower bounds hold whatever the file says: a ScheduleInterval of 0 becomes 1 second,
        // since a zero timer interval would fire without pause. SendInterval may be 0, which turns
        // the wait off.
        m_settings.scheduleInterval = std::max(1, int(step.readLong(section, QStringLiteral("ScheduleInterval"), 60)));
        m_settings.sendInterval = std::max(0, int(step.readLong(section, QStringLiteral("SendInterval"), 1)));
        m_settings.autoReturn = std::max(1, int(step.readLong(section, QStringLiteral("AutoReturn"), 75)));
        m_settings.bccAddress = step.readText(section, QStringLiteral("BccAddress"), QString(), 1024);
    } catch (const AppError& e) {
        Log(QStringLiteral("設定"), e.description());
    }
    // The timer is still null when Start calls this, and Start sets the interval itself. On a
    // later refresh request the running timer takes the new interval at once.
    if (m_passTimer)
        m_passTimer->setInterval(m_settings.scheduleInterval * 1000);
}

void cStepDelivery::WriteLockFile() {
    cModfileInfo().Writefile(controlFile("stepmail_locked"), WindowsUserName(), QString());
}

// The order matters: the mutex comes first so that a second instance touches no file, and the
// settings are read before the pass timer takes its interval from them.
bool cStepDelivery::Start() {
    // One delivery program per user and data folder.
    m_instance = NamedMutex::tryCreate(cStepmailManager::DeliveryInstanceName());
    if (!m_instance)
        return false;
    m_started = true;
    WriteLockFile();
    QString content;
    // Remembering the request already in the file keeps an old one, such as an exit meant for the
    // previous run, from being acted on. Without a readable file the GUID stays empty and the
    // first request found later counts as new.
    if (cModfileInfo().Readfile(controlFile("stepmail_appmsg"), content))
        m_lastRequestGuid = cModfileInfo::GetInfoGuid(content);
    ReadSettings();
    Log(QStringLiteral("開始"), QStringLiteral("配信プログラムを開始しました。"));

    // The timers have no parent object; Finish deletes them, and with them the connections whose
    // lambdas hold this.
    m_lockTimer = new QTimer;
    m_lockTimer->setInterval(kLockMs);
    QObject::connect(m_lockTimer, &QTimer::timeout, [this] { WriteLockFile(); });
    m_lockTimer->start();
    m_requestTimer = new QTimer;
    m_requestTimer->setInterval(kRequestMs);
    QObject::connect(m_requestTimer, &QTimer::timeout, [this] { PollRequests(); });
    m_requestTimer->start();
    m_passTimer = new QTimer;
    m_passTimer->setInterval(m_settings.scheduleInterval * 1000);
    QObject::connect(m_passTimer, &QTimer::timeout, [this] { schedulePass(); });
    m_passTimer->start();
    // The first pass is started from the event loop, so Start returns before any mail is sent and
    // does not wait a whole interval for the first pass.
    QTimer::singleShot(0, [this] { schedulePass(); });
    return true;
}

// The mutex is released last. Were it released before the lock file is deleted, a new instance
// could start in between and lose the lock file it had just written.
void cStepDelivery::Finish() {
    if (!m_started)
        return;
    m_started = false;
    for (QTimer** t : {&m_lockTimer, &m_requestTimer, &m_passTimer}) {
        delete *t;
        *t = nullptr;
    }
    cModfileInfo().Deletefile(controlFile("stepmail_locked"));
    Log(QStringLiteral("終了"), QStringLiteral("配信プログラムを終了しました。"));
    m_instance.reset();
}

// Runs from its timer also while a pass waits between two mails, so it mostly sets flags that the
// pass reads and leaves the work to others.
void cStepDelivery::PollRequests() {
    QString content;
    if (!cModfileInfo().Readfile(controlFile("stepmail_appmsg"), content) || content.isEmpty())
        return;
    const QString guid = cModfileInfo::GetInfoGuid(content);
    if (guid.isEmpty() || guid == m_lastRequestGuid)
        return;
    // Stored before acting, so a request is handled once even if its text matches none of the
    // known ones.
    m_lastRequestGuid = guid;
    const QString request = cModfileInfo::GetInfoNote(content).trimmed();
    if (request.compare(kPauseRequest, Qt::CaseInsensitive) == 0) {
        // A pass under way stops before its next row. The row being sent is still finished,
        // including its second side.
        m_paused = true;
        Log(QStringLiteral("要求"), QStringLiteral("一時停止"));
    } else if (request.compare(kStartRequest, Qt::CaseInsensitive) == 0) {
        Log(QStringLiteral("要求"), QStringLiteral("再開"));
        m_paused = false;
        // Queued rather than called, since this poll may itself be running inside a pass;
        // schedulePass then returns at once and the running pass carries on.
        QTimer::singleShot(0, [this] { schedulePass(); });
    } else if (request.compare(kParamRequest, Qt::CaseInsensitive) == 0) {
        ReadSettings();
    } else if (request.compare(kExitRequest, Qt::CaseInsensitive) == 0) {
        m_exitRequested = true;
        // Pausing makes a running pass leave its loop early. onExit is then called by schedulePass
        // after RunPass has returned; only when no pass is running is it called here.
        m_paused = true;
        if (!m_inPass && onExit)
            onExit();
    }
}

void cStepDelivery::schedulePass() {
    // The pass timer keeps firing inside the nested loop of waitSendInterval, so a tick during a
    // pass has to be dropped here.
    if (m_inPass || m_paused)
        return;
    RunPass();
    if (m_exitRequested && onExit)
        onExit();
}

// ---- texts -----------------------------------------------------------------------

bool cStepDelivery::IsAddress(const QString& text) {
    // Exactly one "@" with something on both sides: "a@b" passes, while "a@b@c" and "Name <a@b>"
    // do not. As ";" is excluded, accepted addresses can be joined with it into a list.
    static const QRegularExpression address(QStringLiteral("\\A[^\\s<>()\\[\\]\\\\,;:\"@]+@[^\\s<>()\\[\\]\\\\,;:\"@]+\\z"));
    // The pattern already excludes whitespace; this loop catches the other control characters,
    // such as 0x01 or 0x7f.
    for (const QChar c : text)
        if (c.unicode() < 0x20 || c.unicode() == 0x7f)
            return false;
    return address.match(text).hasMatch();
}

// Entries that fail are dropped without a log line: "a@b; ;c d@e; f@g" gives "a@b" and "f@g".
QStringList cStepDelivery::BccEntries(const QString& text) {
    QStringList out;
    for (const QString& entry : text.split(u';', Qt::SkipEmptyParts)) {
        // Only blanks are trimmed: a line break inside makes the entry no address.
        QString e = entry;
        while (!e.isEmpty() && (e.front() == u' ' || e.front() == u'\t'))
            e.remove(0, 1);
        while (!e.isEmpty() && (e.back() == u' ' || e.back() == u'\t'))
            e.chop(1);
        if (IsAddress(e))
            out << e;
    }
    return out;
}

// Breaks purely by column, with no regard for words. With width 5, "ab漢字c" counts 1, 2, 4 and
// would reach 6 at 字, so it becomes "ab漢" and "字c".
QString cStepDelivery::WrapLines(const QString& text, int width) {
    QString normal = text;
    // The pairs go first; replacing a lone "\r" first would turn each "\r\n" into two line breaks.
    normal.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    normal.replace(u'\r', u'\n');
    QStringList out;
    for (const QString& line : normal.split(u'\n')) {
        QString current;
        int used = 0;
        for (const QChar c : line) {
            // The range 0xFF61 to 0xFF9F holds the half-width katakana, which take one column
            // although their codes are high.
            const int w = (c.unicode() < 0x100 || (c.unicode() >= 0xFF61 && c.unicode() <= 0xFF9F)) ? 1 : 2;
            // The check for an empty line lets a character wider than the whole width stand on its
            // own line; with width 1 a full-width character would otherwise put an empty line
            // before it.
            if (used + w > width && !current.isEmpty()) {
                out << current;
                current.clear();
                used = 0;
            }
            current += c;
            used += w;
        }
        // Appended even when empty, so blank lines and a final line break of the text are kept.
        out << current;
    }
    return out.join(QStringLiteral("\r\n"));
}

// ---- log -------------------------------------------------------------------------

void cStepDelivery::Log(const QString& kind, const QString& text) {
    try {
        const QString path = AppEnv::appPath(QStringLiteral("db\\StepmailLogDB.mdb"));
        const QString connect = QStringLiteral(";pwd=") + cStepmailManager::LogDbPassword();
        ldb::Database db;
        if (QFileInfo::exists(path)) {
            db = ldb::Engine::instance().defaultWorkspace().openDatabase(path, false, false, connect);
        } else {
            QDir().mkpath(QFileInfo(path).absolutePath());
            db = ldb::Engine::instance().createDatabase(path, connect);
        }
        // Checked on each call and apart from the file's existence, so a file without the table
        // gets it as well.
        if (!db.tableExists(kLogTable)) {
            ldb::TableDef def;
            def.name = kLogTable;
            ldb::FieldDef id;
            id.name = QStringLiteral("ログID");
            id.type = ldb::FieldType::Long;
            // The INSERT below names only the other three columns and relies on this number being
            // given by the database.
            id.autoIncrement = true;
            ldb::FieldDef when;
            when.name = QStringLiteral("日時");
            when.type = ldb::FieldType::Date;
            ldb::FieldDef what;
            what.name = QStringLiteral("区分");
            what.type = ldb::FieldType::Text;
            what.size = 50;
            // Lets an empty kind be stored as a zero-length text; the same holds for the note
            // below.
            what.allowZeroLength = true;
            ldb::FieldDef note;
            note.name = QStringLiteral("内容");
            note.type = ldb::FieldType::Memo;
            note.allowZeroLength = true;
            def.fields = {id, when, what, note};
            db.createTable(def);
        }
        db.execute(QStringLiteral("INSERT INTO 配信ログ (日時,区分,内容) VALUES (?,?,?)"), {Clock::now(), kind, text});
        db.close();
        ldb::Engine::instance().closeResting(path);  // the log file is held only while written
    } catch (const AppError& e) {
        Logger().WarnOut(QStringLiteral("cStepDelivery.Log"), e.number(), e.description(), e.source());
    }
}

// ---- a pass ----------------------------------------------------------------------

QString cStepDelivery::DueRowsSql() {
    // The inner joins mean that a planned row without its customer registration, scenario or a
    // step of the same number is not returned. It is left planned, not deleted. Rows due at the
    // same moment go in リストID order.
    return QStringLiteral(
        "SELECT p.リストID AS 予定ID, p.顧客リストID AS 顧客リストID, p.シリアルNo AS シリアルNo, "
        "p.ステップNo AS ステップNo, c.顧客番号 AS 顧客番号, c.分割番号 AS 分割番号, st.ステップID AS ステップID, "
        "st.PC原稿ID AS PC原稿ID, st.携帯原稿ID AS 携帯原稿ID, sc.配信対象 AS 配信対象, sc.アカウントNo AS アカウントNo "
        "FROM ((配信予定リスト p INNER JOIN 配信顧客リスト c ON c.顧客リストID=p.顧客リストID) "
        "INNER JOIN シナリオマスタ sc ON sc.シナリオID=c.シナリオID) "
        "INNER JOIN ステップマスタ st ON (st.シナリオID=c.シナリオID) AND (st.ステップNo=p.ステップNo) "
        "WHERE p.送信日時<=? AND c.配信フラグ=1 AND c.削除フラグ=False AND sc.配信フラグ=True "
        "AND sc.削除フラグ=False AND st.削除フラグ=False ORDER BY p.送信日時, p.リストID");
}

// The count includes rows recorded without a mail because the customer had no usable address. Rows
// that failed or are unsure are not counted.
int cStepDelivery::RunPass() {
    if (m_inPass || m_paused)
        return 0;
    m_inPass = true;
    // Declared outside the try block, so the store selection is put back after the test sends and
    // after an error alike.
    StoreGuard store;
    int recorded = 0;
    m_longestRecordMs = 0;
    m_longestWritesMs = 0;
    try {
        QList<Due> due;
        {
            ldb::Database db;
            mShellKt::OpenMainDatabase(db);
            // Hand-overs of rows the scheduler moved or removed meanwhile are settled.
            db.execute(QStringLiteral("DELETE FROM 配信受渡記録 WHERE 予定ID NOT IN (SELECT リストID FROM 配信予定リスト)"));
            // Measures the query together with copying its rows into the list.
            QElapsedTimer t;
            t.start();
            // The time limit is fixed here: a row falling due while this pass sends waits for the
            // next one.
            ldb::Recordset rs = db.openRecordset(DueRowsSql(), ldb::RecordsetKind::Snapshot, 0, {Clock::now()});
            while (!rs.eof()) {
                Due d;
                d.planId = rs[u"予定ID"].toLong();
                d.listId = rs[u"顧客リストID"].toLong();
                d.serial = rs[u"シリアルNo"].toLong();
                d.stepNo = rs[u"ステップNo"].toLong();
                d.customer = rs[u"顧客番号"].toLong();
                d.store = rs[u"分割番号"].toLong();
                d.stepId = rs[u"ステップID"].toLong();
                d.pcDocument = rs[u"PC原稿ID"].toLong();
                d.mobileDocument = rs[u"携帯原稿ID"].toLong();
                d.target = int(rs[u"配信対象"].toLong());
                d.account = int(rs[u"アカウントNo"].toLong());
                due.append(d);
                rs.moveNext();
            }
            rs.close();
            m_lastSelectMs = double(t.nsecsElapsed()) / 1e6;
            db.close();
        }
        bool first = true;
        // m_paused is checked on both sides of the wait because the wait runs the event loop,
        // where PollRequests can set it. The wait comes between rows, not before the first.
        for (const Due& d : due) {
            if (m_paused)
                break;
            if (!first)
                waitSendInterval();
            first = false;
            if (m_paused)
                break;
            if (sendRow(d))
                ++recorded;
        }
    } catch (const AppError& e) {
        Log(QStringLiteral("エラー"), QStringLiteral("RunPass: ") + e.description());
    }
    // Reached also after an AppError above, so a failed selection does not hold back the test
    // sends.
    if (!m_paused)
        RunTestSends();
    // The database layer keeps a closed handle open for the next open; between passes
    // the program holds none.
    ldb::Engine::instance().closeResting();
    m_inPass = false;
    // The refresh notice is written only when some row was recorded, as otherwise the planned rows
    // and the history have not changed.
    if (recorded > 0)
        cModfileInfo().Writefile(controlFile("stepmail_modmsg"), WindowsUserName(), kRefreshMessage);
    return recorded;
}

void cStepDelivery::waitSendInterval() {
    if (m_settings.sendInterval <= 0)
        return;
    // A nested loop and not a sleep: the lock file must go on being rewritten and requests polled
    // meanwhile. A pause does not cut the wait short.
    QEventLoop loop;
    QTimer::singleShot(m_settings.sendInterval * 1000, &loop, &QEventLoop::quit);
    loop.exec();
}

// Works in phases: read addresses and texts, read earlier hand-overs, send each side, record. True
// means recorded. On false the planned row stays, and the hand-over records alone decide whether
// the next pass sends, skips or only reports a side.
bool cStepDelivery::sendRow(const Due& d) {
    // Has to come before any StoreTables::name call and before sendOne, which builds the sent
    // folder's path from it. It is not undone here; the guard in RunPass does that.
    StoreTables::setSelectNumber(storeText(d.store));
    const QString where = QStringLiteral(" (顧客リストID=") + QString::number(d.listId) + QStringLiteral(" シリアルNo=") +
                          QString::number(d.serial) + u')';
    QString guids[2];
    bool anyAddress = false;
    try {
        // The mail texts, read with handles that are closed before any send.
        struct Side {
            QString to, subject, body;
        } sides[2];
        {
            // The office's values as the preview sets them, then the customer's.
            const auto fixedKey = IFixedKeyText::forCustomerMail();
            ldb::Database db;
            mShellKt::OpenMainDatabase(db);
            ldb::Recordset cust = db.openRecordset(
                QStringLiteral("SELECT * FROM ") + StoreTables::name(QStringLiteral("顧客マスタ")) +
                    QStringLiteral(" WHERE 顧客番号=?"),
                ldb::RecordsetKind::Snapshot, 0, {d.customer});
            // When the customer row is gone both address lists stay empty, and the planned row is
            // closed as having no address.
            if (!cust.eof()) {
                fixedKey->setCustomer({.name = cust[u"氏名"].text(),
                                       .tanto = cust[u"担当者"].text(),
                                       .office = cust[u"会社_学校名"].text(),
                                       .section = cust[u"部署名"].text(),
                                       .post = cust[u"役職"].text()});
                // Row 0 holds the PC fields and row 1 the mobile ones. The flag at a position
                // switches the address at the same position, so both arrays must keep the same
                // order.
                const char16_t* keys[2][3] = {{u"Email", u"Email2", u"Email3"}, {u"携帯Email", u"携帯Email2", u"携帯Email3"}};
                const char16_t* flags[2][3] = {{u"Email送信", u"Email送信2", u"Email送信3"},
                                               {u"携帯送信", u"携帯送信2", u"携帯送信3"}};
                for (int side = 0; side < 2; ++side) {
                    // The target is a bit mask: 1 is PC, 2 is mobile, 3 is both. With 2, side 0
                    // tests 2 & 1 = 0 and is skipped, side 1 tests 2 & 2 and goes on.
                    if ((d.target & (side + 1)) == 0)
                        continue;
                    QStringList to;
                    for (int i = 0; i < 3; ++i) {
                        const QString address = cust[keys[side][i]].text().trimmed();
                        if (!address.isEmpty() && cust[flags[side][i]].toBool() && IsAddress(address))
                            to << address;
                    }
                    // All enabled addresses of a side receive one mail together, so a side has a
                    // single hand-over state.
                    sides[side].to = to.join(u';');
                }
            }
            cust.close();
            for (int side = 0; side < 2; ++side) {
                if (sides[side].to.isEmpty())
                    continue;
                ldb::Recordset doc = db.openRecordset(
                    QStringLiteral("SELECT 件名テキスト,本文テキスト FROM ステップ原稿マスタ WHERE メール対象=? AND 原稿ID=?"),
                    ldb::RecordsetKind::Snapshot, 0, {side + 1, side == 0 ? d.pcDocument : d.mobileDocument});
                if (!doc.eof()) {
                    sides[side].subject = fixedKey->Replace(doc[u"件名テキスト"].text());
                    // Keys are replaced before wrapping, because the inserted values change the
                    // line lengths.
                    sides[side].body = WrapLines(fixedKey->Replace(doc[u"本文テキスト"].text()),
                                                 m_settings.autoReturn);
                }
                doc.close();
            }
            db.close();
        }
        // The hand-overs of this row an earlier send left.
        int state[2] = {0, 0};
        {
            ldb::Database db;
            mShellKt::OpenMainDatabase(db);
            ldb::Recordset rs = db.openRecordset(QStringLiteral("SELECT 面,状態,GOID FROM 配信受渡記録 WHERE 予定ID=?"),
                                                 ldb::RecordsetKind::Snapshot, 0, {d.planId});
            for (; !rs.eof(); rs.moveNext()) {
                const int side = int(rs[u"面"].toLong());
                // The number indexes two-element arrays, so a record with another side is ignored.
                if (side < 0 || side > 1)
                    continue;
                const int s = int(rs[u"状態"].toLong());
                // If a side has several records the highest state counts. The GOID of a taken one
                // is carried over, so the history row gets it although that mail was sent in an
                // earlier pass.
                if (s >= state[side]) {
                    state[side] = s;
                    if (s == kTaken)
                        guids[side] = rs[u"GOID"].text();
                }
            }
            rs.close();
            db.close();
        }
        bool firstSide = true;
        // For example, when an earlier run ended after the PC mail was taken, the states are 2 and
        // 0: PC is skipped with its GOID kept, mobile is sent, and the row is then recorded with
        // both.
        for (int side = 0; side < 2; ++side) {
            if (sides[side].to.isEmpty())
                continue;
            anyAddress = true;
            if (state[side] == kTaken)
                continue; // the server has it: never sent again
            // Leaves the row before the recording, which would delete both the plan and the
            // evidence. Sides after this one are not tried either.
            if (state[side] == kHanded) {
                logUnsure(d.planId, where);
                return false;
            }
            if (!firstSide)
                waitSendInterval();
            firstSide = false;
            bool handed = false;
            // Runs inside the SMTP exchange through its own database handle and outside any
            // transaction, so the record is on disk before the mail is completed. handed turns
            // true only once the record is written, and it tells the code below whether a failed
            // send may be repeated.
            const auto recordHanded = [&] {
                ldb::Database db;
                mShellKt::OpenMainDatabase(db);
                db.execute(QStringLiteral("INSERT INTO 配信受渡記録 (予定ID,面,状態,GOID,日時) VALUES (?,?,?,'',?)"),
                           {d.planId, side, kHanded, Clock::now()});
                db.close();
                handed = true;
            };
            if (!sendOne(d.account, sides[side].to, sides[side].subject, sides[side].body, guids[side], recordHanded)) {
                // A failure after the hand-over leaves the state 1 record in place, which stops
                // later passes too. Before the hand-over nothing was written, so the next pass
                // tries again.
                if (handed) {
                    logUnsure(d.planId, where);
                    return false;
                }
                Log(QStringLiteral("送信失敗"), QStringLiteral("送信できませんでした。次回再送します。") + where);
                return false;
            }
            {
                // Should this fail, the side stays handed: unsure, never sent twice.
                ldb::Database db;
                mShellKt::OpenMainDatabase(db);
                db.execute(QStringLiteral("UPDATE 配信受渡記録 SET 状態=?, GOID=? WHERE 予定ID=? AND 面=?"),
                           {kTaken, nonNull(guids[side]), d.planId, side});
                db.close();
            }
            if (guids[side].isEmpty())
                Log(QStringLiteral("エラー"),
                    QStringLiteral("メールは送信されましたが、送信済メールを保存できませんでした。") + where);
        }
        // The row is still recorded below; otherwise it would come up as due in each pass.
        if (!anyAddress)
            Log(QStringLiteral("宛先なし"), QStringLiteral("送信できるアドレスがありません。") + where);

        // The recording: statements prepared and values taken before the write lock,
        // which covers only the three writes and the commit.
        const QString insertSql = QStringLiteral(
            "INSERT INTO 配信履歴リスト (顧客リストID,シリアルNo,ステップID,ステップNo,送信日時,送信済フラグ,PCGUID,携帯GUID,"
            "分割番号,更新日時,更新者) VALUES (?,?,?,?,?,True,?,?,?,?,?)");
        const QString deleteSql = QStringLiteral("DELETE FROM 配信予定リスト WHERE リストID=?");
        const QString handedSql = QStringLiteral("DELETE FROM 配信受渡記録 WHERE 予定ID=?");
        const QString finishSql = QStringLiteral(
            "UPDATE 配信顧客リスト SET 配信フラグ=2 WHERE 顧客リストID=? AND NOT EXISTS "
            "(SELECT * FROM 配信予定リスト WHERE 顧客リストID=?)");
        const QDateTime now = Clock::now();
        // The order must follow the column list of insertSql. There are eleven columns but ten
        // values, since 送信済フラグ is the literal True; one time serves as both sending and update
        // time.
        const QVariantList history{d.listId, d.serial, d.stepId, d.stepNo, now, nonNull(guids[0]), nonNull(guids[1]),
                                   d.store, now, WindowsUserName()};
        ldb::Database db;
        mShellKt::OpenMainDatabase(db);
        for (const QString& sql : {insertSql, deleteSql, handedSql, finishSql})
            db.prepare(sql);
        QElapsedTimer t;
        t.start();
        {
            // If anything here fails, the mails already sent keep their state 2 records, so the
            // next pass skips the sends and only repeats the recording.
            ldb::Transaction tx(db, ldb::Transaction::Start::Immediate);
            db.execute(insertSql, history);
            db.execute(deleteSql, {d.planId});
            db.execute(handedSql, {d.planId});
            // Must follow the delete of the planned row: its NOT EXISTS would otherwise still find
            // that row and the registration would never be marked finished. The registration
            // number fills both parameters.
            db.execute(finishSql, {d.listId, d.listId});
            m_longestWritesMs = std::max(m_longestWritesMs, double(t.nsecsElapsed()) / 1e6);
            tx.commit();
        }
        m_longestRecordMs = std::max(m_longestRecordMs, double(t.nsecsElapsed()) / 1e6);
        db.close();
        // Logged only after the commit, so this line means that the history row exists.
        if (anyAddress)
            Log(QStringLiteral("送信"), QStringLiteral("送信しました。") + where);
        return true;
    } catch (const AppError& e) {
        Log(QStringLiteral("エラー"), e.description() + where);
        return false;
    }
}

// An unsure row stays due and is met again in each pass; the set keeps it from filling the log. It
// lives in memory, so a new run reports the row once more.
void cStepDelivery::logUnsure(qint64 planId, const QString& where) {
    if (m_unsureLogged.contains(planId))
        return;
    m_unsureLogged.insert(planId);
    Log(QStringLiteral("送信不明"),
        QStringLiteral("サーバーに渡したメールが送信されたか分かりません。自動では再送しません。") + where);
}

bool cStepDelivery::sendOne(int account, const QString& to, const QString& subject, const QString& body,
                            QString& goid, const std::function<void()>& handed) {
    goid.clear();
    auto data = std::make_shared<cMailData>();
    data->GetMailInfo(qint16(account));
    SmtpClient smtp;
    // Empty for test sends, which therefore leave no hand-over record.
    smtp.setBeforeDataEnd(handed);
    Pop3Client pop;
    const QString sentFolder =
        AppEnv::appPath(QStringLiteral("mail") + StoreTables::SelectNumber() + QStringLiteral("\\送信済フォルダ\\"));
    // Taken before the send, so that the files added by it can be told apart afterwards.
    const QSet<QString> before = storedFiles(sentFolder);
    bool sent = false;
    {
        // Holds the addresses of smtp and pop, which are declared before it and so outlive it.
        cMailSend sender;
        sender.SetClsMail(data);
        sender.SetSMTP(&smtp);
        sender.SetPop(&pop);
        sender.SendList = to;
        sender.BccList = BccEntries(m_settings.bccAddress).join(u';');
        sender.Subject = subject;
        sender.Body = body;
        sender.MailProperty = 3;
        // True once the server took the mail, also when storing it failed afterwards.
        sent = sender.MailSendEx();
    }
    if (!sent)
        return false;
    // The sent mail counts as stored when its file and its rows are there. Another
    // program may store a mail meanwhile: the new file of this subject is the one.
    // The mail is sent whatever this finds: a failure here only leaves goid empty.
    try {
        QStringList fresh;
        for (const QString& name : storedFiles(sentFolder))
            if (!before.contains(name) && isGuid(name))
                fresh << name;
        ldb::Database mailDb;
        mShellKt::OpenMainDatabase(mailDb, true);
        for (const QString& name : fresh) {
            // A file alone is not enough: its row must exist with the same subject. A file that
            // another program stored meanwhile under another subject finds no row here and the
            // next name is tried.
            ldb::Recordset rs = mailDb.openRecordset(QStringLiteral("SELECT GOID FROM ") +
                                                         StoreTables::name(QStringLiteral("メールフォルダ")) +
                                                         QStringLiteral(" WHERE GOID=? AND 件名=?"),
                                                     ldb::RecordsetKind::Snapshot, 0, {name, subject});
            const bool stored = !rs.eof();
            rs.close();
            if (stored) {
                goid = name;
                break;
            }
        }
        mailDb.close();
    } catch (const AppError& e) {
        // Also covers an error raised after a match, for instance on closing: the copy then counts
        // as not stored, while the result stays true because the mail has gone.
        goid.clear();
        Logger().WarnOut(QStringLiteral("cStepDelivery.sendOne"), e.number(), e.description(), e.source());
    }
    return true;
}

// Sets its own store guard because it is public and can be called without RunPass.
int cStepDelivery::RunTestSends() {
    int done = 0;
    StoreGuard store;
    try {
        struct Test {
            qint64 id, store, pcDocument, mobileDocument;
            int target, account;
        };
        QList<Test> tests;
        {
            ldb::Database db;
            mShellKt::OpenMainDatabase(db);
            if (!db.tableExists(QStringLiteral("ステップ送信テスト"))) {
                db.close();
                return 0;
            }
            // Only the step's deletion flag is checked, so a test can be sent while its scenario
            // is not running.
            ldb::Recordset rs = db.openRecordset(
                QStringLiteral("SELECT t.テストID AS テストID, t.分割番号 AS 分割番号, st.PC原稿ID AS PC原稿ID, "
                               "st.携帯原稿ID AS 携帯原稿ID, sc.配信対象 AS 配信対象, sc.アカウントNo AS アカウントNo "
                               "FROM (ステップ送信テスト t INNER JOIN シナリオマスタ sc ON sc.シナリオID=t.シナリオID) "
                               "INNER JOIN ステップマスタ st ON (st.シナリオID=t.シナリオID) AND (st.ステップNo=t.ステップNo) "
                               "WHERE st.削除フラグ=False ORDER BY t.テスト日時, t.テストID"),
                ldb::RecordsetKind::Snapshot);
            while (!rs.eof()) {
                tests.append({rs[u"テストID"].toLong(), rs[u"分割番号"].toLong(), rs[u"PC原稿ID"].toLong(),
                              rs[u"携帯原稿ID"].toLong(), int(rs[u"配信対象"].toLong()), int(rs[u"アカウントNo"].toLong())});
                rs.moveNext();
            }
            rs.close();
            db.close();
        }
        for (const Test& t : tests) {
            if (m_paused)
                break;
            StoreTables::setSelectNumber(storeText(t.store));
            // The mail goes to the account's own address, so no customer record is read and the
            // keys are replaced without customer values.
            cMailData account;
            account.GetMailInfo(qint16(t.account));
            QString subject;
            QString body;
            {
                const auto fixedKey = IFixedKeyText::forCustomerMail();
                ldb::Database db;
                mShellKt::OpenMainDatabase(db);
                // A test is one mail, not one per side. Targets 1, 3 and 0 use the PC document;
                // only 2 without 1 uses the mobile one.
                const bool pc = (t.target & 1) != 0 || (t.target & 2) == 0;
                ldb::Recordset doc = db.openRecordset(
                    QStringLiteral("SELECT 件名テキスト,本文テキスト FROM ステップ原稿マスタ WHERE メール対象=? AND 原稿ID=?"),
                    ldb::RecordsetKind::Snapshot, 0, {pc ? 1 : 2, pc ? t.pcDocument : t.mobileDocument});
                if (!doc.eof()) {
                    subject = fixedKey->Replace(doc[u"件名テキスト"].text());
                    body = WrapLines(fixedKey->Replace(doc[u"本文テキスト"].text()), m_settings.autoReturn);
                }
                doc.close();
                db.close();
            }
            const QString where = QStringLiteral(" (テストID=") + QString::number(t.id) + u')';
            QString goid;
            // An unusable account address skips the send altogether. Either way the test row is
            // kept, so the next pass tries it again, and the remaining tests go on.
            if (!IsAddress(account.Email()) || !sendOne(t.account, account.Email(), subject, body, goid)) {
                Log(QStringLiteral("テスト送信失敗"), QStringLiteral("テスト送信できませんでした。") + where);
                continue;
            }
            if (goid.isEmpty())
                Log(QStringLiteral("エラー"),
                    QStringLiteral("メールは送信されましたが、送信済メールを保存できませんでした。") + where);
            ldb::Database db;
            mShellKt::OpenMainDatabase(db);
            // Deleted only after the server took the mail, also when no sent copy could be stored.
            // An AppError here ends the loop, and the tests not yet reached wait for the next
            // pass.
            db.execute(QStringLiteral("DELETE FROM ステップ送信テスト WHERE テストID=?"), {t.id});
            db.close();
            Log(QStringLiteral("テスト送信"), QStringLiteral("テスト送信しました。") + where);
            ++done;
        }
    } catch (const AppError& e) {
        Log(QStringLiteral("エラー"), QStringLiteral("RunTestSends: ") + e.description());
    }
    return done;
}
