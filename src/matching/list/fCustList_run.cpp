// fCustList: the list-building run, the wish match counts, the unsent notice counts and
// the grid's count text and e-mail filter.

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QThread>
#include <atomic>
#include <condition_variable>
#include <mutex>
#include <thread>
#include <algorithm>
#include <charconv>
#include <chrono>
#include <QHash>
#include <iterator>
#include <QPainter>
#include <QPixmap>
#include <QScopeGuard>
#include <QRadioButton>
#include <QLabel>
#include <QToolButton>
#include <functional>
#include <optional>

#include "core/dialogs/dProgressBox.h"
#include "core/log/cLogger2.h"
#include "core/log/cStopWatch.h"
#include "core/shellkt/CurrentCustomer.h"
#include "core/shellkt/StoreTables.h"
#include "core/syslib/SysLib_input.h"
#include "matching/list/fCustList.h"
#include "matching/wish/mMatchingHelper.h"
#include "matching/wish/PropertyMatcher.h"
#include "matching/wish/mMatchingHelper_query.h"
#include "platform/db/DbTypes.h"
#include "platform/db/ParallelReader.h"
#include "platform/db/Recordset.h"
#include "platform/db/RowAppender.h"
#include "platform/vb/Clock.h"
#include "platform/vb/VbConvert.h"
#include "ui/grid/FlexGrid.h"

namespace {

// The fourteen count columns: wishes 1 to 10, then the notices of kinds 1, 3, 2, 4.
const QStringList& countKeys() {
    static const QStringList keys{QStringLiteral("第1希望"), QStringLiteral("第2希望"), QStringLiteral("第3希望"),
                                  QStringLiteral("第4希望"), QStringLiteral("第5希望"), QStringLiteral("第6希望"),
                                  QStringLiteral("第7希望"), QStringLiteral("第8希望"), QStringLiteral("第9希望"),
                                  QStringLiteral("第10希望"), QStringLiteral("成約済未送信"), QStringLiteral("部屋止未送信"),
                                  QStringLiteral("商談中未送信"), QStringLiteral("賃料変更未送信")};
    return keys;
}
constexpr int kNoticeKinds[4] = {1, 3, 2, 4};

const QStringList& dateKeys() {
    static const QStringList keys{QStringLiteral("最終メール送信日"), QStringLiteral("最終帯送信日"),
                                  QStringLiteral("最終図面送信日"), QStringLiteral("最終原紙送信日"),
                                  QStringLiteral("最終間取送信日"), QStringLiteral("最終写真送信日"),
                                  QStringLiteral("最終地図送信日"), QStringLiteral("最終FAX送信日")};
    return keys;
}

QString countText(qint64 n) {
    return n < 1 ? QString() : QString::number(n) + QStringLiteral("件");
}

// The list's two cell pictures: a crossed envelope (may not be mailed) and a star (an
// open schedule entry today).
const QPixmap& picture(bool mailNg) {
    static const QPixmap pics[2] = {
        [] {
            QPixmap p(14, 14);
            p.fill(Qt::transparent);
            QPainter g(&p);
            g.setRenderHint(QPainter::Antialiasing);
            g.setBrush(QColor(255, 200, 0));
            g.setPen(QColor(160, 100, 0));
            const QPointF star[] = {{7, 0.5}, {8.8, 5}, {13.5, 5.2}, {9.8, 8.2}, {11, 13}, {7, 10.3},
                                    {3, 13}, {4.2, 8.2}, {0.5, 5.2}, {5.2, 5}};
            g.drawPolygon(star, 10);
            return p;
        }(),
        [] {
            QPixmap p(14, 14);
            p.fill(Qt::transparent);
            QPainter g(&p);
            g.setPen(QColor(80, 80, 80));
            g.setBrush(Qt::white);
            g.drawRect(1, 3, 12, 8);
            g.drawLine(1, 3, 7, 8);
            g.drawLine(13, 3, 7, 8);
            g.setPen(QPen(QColor(220, 0, 0), 2));
            g.drawLine(1, 13, 13, 1);
            return p;
        }()};
    return pics[mailNg ? 1 : 0];
}

bool isTrue(const ldb::Field& f) {
    const QVariant v = f.value();
    return v.isValid() && v.toLongLong() != 0;
}

// Worker handles of the counting reads, and customers whose reads go out together.
const int kReadThreads = std::clamp(QThread::idealThreadCount() / 2, 1, 8);
constexpr int kBatchCustomers = 40;
// Threads testing wishes against the properties in memory (beside the readers).
const int kMatchThreads = std::clamp(QThread::idealThreadCount(), 1, 8);
// The event loop is served when this many milliseconds have passed since its last turn.
constexpr int kServeMs = 10;

// What the run keeps of one row of the customer query.
struct CustomerRow {
    std::int32_t no = 0;
    QString code, name, kana, office, section, rank, staff, memo;
    std::array<QString, 8> dates;
    bool mailable = false;
};

CustomerRow readCustomer(const ldb::Recordset& cust) {
    CustomerRow c;
    c.no = std::int32_t(cust[u"顧客番号"].toLong());
    c.code = cust[u"顧客コード"].text();
    c.name = cust[u"氏名"].text();
    c.kana = cust[u"氏名フリガナ"].text();
    c.office = cust[u"会社_学校名"].text();
    c.section = cust[u"部署名"].text();
    c.rank = cust[u"ランク"].text();
    c.staff = cust[u"担当者"].text();
    c.memo = cust[u"メモ"].text().trimmed();
    for (int i = 0; i < 8; ++i)
        c.dates[std::size_t(i)] = cust[dateKeys()[i]].text();
    // May be mailed: one of the six addresses is set and allowed.
    static const char16_t* const pairs[6][2] = {{u"Email", u"Email送信"},       {u"Email2", u"Email送信2"},
                                                {u"Email3", u"Email送信3"},     {u"携帯Email", u"携帯送信"},
                                                {u"携帯Email2", u"携帯送信2"}, {u"携帯Email3", u"携帯送信3"}};
    for (const auto& p : pairs)
        c.mailable |= !cust[p[0]].text().trimmed().isEmpty() && isTrue(cust[p[1]]);
    return c;
}

QString sentTable() {
    return StoreTables::name(QStringLiteral("送信済みリスト"));
}

// The properties already offered to the customer.
QString sentQuery(std::int32_t no) {
    return QStringLiteral("SELECT 物件番号 FROM ") + sentTable() + QStringLiteral(" WHERE 顧客番号=") + QString::number(no);
}

// The offered properties whose notice of a kind is due: 1 contracted, 2 negotiating,
// 3 room hold (T_不要物件 of that class, notice not sent), 4 rent changed (T_取扱物件);
// never a row set aside as not to be sent ("不"; a Null rank does not pass either).
QString noticeQuery(std::int32_t no, int kind) {
    const QString table = kind == 4 ? QStringLiteral("T_取扱物件") : QStringLiteral("T_不要物件");
    QString cond;
    switch (kind) {
    case 1: cond = QStringLiteral(" AND S.成約済送信=False AND P.物件分類=2"); break;
    case 2: cond = QStringLiteral(" AND S.商談中送信=False AND P.物件分類=1"); break;
    case 3: cond = QStringLiteral(" AND S.部屋止め送信=False AND P.物件分類=3"); break;
    default: cond = QStringLiteral(" AND S.賃料変更Flg=True"); break;
    }
    return QStringLiteral("SELECT P.物件番号, S.物件番号 AS 送信物件番号, S.ランク FROM ") + sentTable()
           + QStringLiteral(" AS S INNER JOIN ") + table + QStringLiteral(" AS P ON S.物件番号=P.物件番号 WHERE S.顧客番号=")
           + QString::number(no) + QStringLiteral(" AND S.ランク<>'不'") + cond;
}

// One customer's rows of 抽出物件リスト as 抽出物件束 keeps them: a JSON array of
// 物件番号 * 16 + code (the schema's view widens them again).
class PackedRows {
public:
    void add(qint64 bukken, int code) {
        char buf[24];
        const auto res = std::to_chars(buf, buf + sizeof buf, bukken * 16 + code);
        m_text += m_text.isEmpty() ? '[' : ',';
        m_text.append(buf, res.ptr - buf);
    }
    bool empty() const { return m_text.isEmpty(); }
    // The rows as UTF-8 text (ASCII digits), bound as TEXT: the schema's view reads
    // them with json_each, which would take a BLOB for another format.
    QVariant take() {
        m_text += ']';
        QVariant text = QVariant::fromValue(ldb::Utf8Text{m_text});
        m_text.clear();
        return text;
    }

private:
    QByteArray m_text;
};

// Work items run on worker threads while this thread serves the event loop: item i of
// n is given to one worker, which calls work(i). The workers stay for the next start
// (a run starts hundreds, one per batch) and wait in between; finish() and the
// destructor wait for the items started, on any way out.
class WorkerRun {
public:
    WorkerRun() = default;
    WorkerRun(const WorkerRun&) = delete;
    WorkerRun& operator=(const WorkerRun&) = delete;
    ~WorkerRun() {
        finish();
        {
            const std::lock_guard hold(m_lock);
            m_stop = true;
        }
        m_wake.notify_all();
        for (std::thread& t : m_threads)
            t.join();
    }

    // perThread: the fewest items worth a thread of their own.
    void start(std::size_t n, std::function<void(std::size_t)> work, std::size_t perThread) {
        finish();
        const std::size_t threads = std::min<std::size_t>(std::size_t(kMatchThreads), (n + perThread - 1) / perThread);
        {
            const std::lock_guard hold(m_lock);
            m_work = std::move(work);
            m_count = n;
            m_next = 0;
            m_want = threads;
            m_running = int(threads);
            ++m_generation;
        }
        while (m_threads.size() < threads)
            m_threads.emplace_back([this, t = m_threads.size()] { serveItems(t); });
        m_wake.notify_all();
    }
    // Waits for the workers, serving the event loop: woken as the last one ends (a
    // sleep would add its length to each batch, more on a busy machine).
    void wait(const std::function<void()>& serve) {
        waitFor([this] { return m_running == 0; }, serve);
    }
    // Waits until done() holds, looked at whenever a work item ends and every 2 ms
    // (serve called in between).
    template <class Done>
    void waitFor(const Done& done, const std::function<void()>& serve) {
        for (;;) {
            serve();
            std::unique_lock hold(m_lock);
            if (m_changed.wait_for(hold, std::chrono::milliseconds(2), done))
                return;
        }
    }
    // Waits for the items started, without serving the event loop.
    void finish() {
        std::unique_lock hold(m_lock);
        m_changed.wait(hold, [this] { return m_running == 0; });
    }

private:
    // Worker t: takes part in each start that wants t + 1 workers or more.
    void serveItems(std::size_t t) {
        std::uint64_t seen = 0;
        for (;;) {
            {
                std::unique_lock hold(m_lock);
                m_wake.wait(hold, [&] { return m_stop || (m_generation != seen && t < m_want); });
                if (m_stop)
                    return;
                seen = m_generation;
            }
            for (std::size_t i; (i = m_next++) < m_count;) {
                m_work(i);
                const std::lock_guard hold(m_lock);
                m_changed.notify_all();
            }
            const std::lock_guard hold(m_lock);
            --m_running;
            m_changed.notify_all();
        }
    }

    std::function<void(std::size_t)> m_work;
    std::size_t m_count = 0;
    std::vector<std::thread> m_threads;
    std::atomic<std::size_t> m_next{0};
    std::atomic<int> m_running{0};
    std::mutex m_lock; // guards the start's fields and m_stop; an item or a worker ended: m_changed
    std::condition_variable m_changed;
    std::condition_variable m_wake; // a start or the end
    std::size_t m_want = 0;         // workers taking part in the current start
    std::uint64_t m_generation = 0; // starts so far
    bool m_stop = false;
};

// One batch's wishes on worker threads, while this thread writes the batch before it:
// each wish's query text is built and, with the properties in memory, tested. A wish
// the matcher cannot decide (or whose test failed) gets no rows: the caller runs its text.
class MatchJob {
public:
    struct Result {
        bool built = false;      // false: the text is still to be built (by the caller)
        bool tooComplex = false; // the builder refuses the wish (the caller shows why)
        QString text;            // the wish's query text, "" none
        std::optional<std::vector<qint64>> found;
    };

    void start(const PropertyMatcher* matcher, std::vector<cCustMatch> wishes) {
        m_run.wait([] {});
        m_wishes = std::move(wishes);
        m_results.assign(m_wishes.size(), Result{});
        if (m_wishes.empty())
            return;
        m_run.start(
            m_wishes.size(),
            [this, matcher](std::size_t i) {
                Result& r = m_results[i];
                try {
                    r.text = mMatchingHelper::MatchingQueryText(m_wishes[i], false, true, r.tooComplex);
                    r.built = true;
                    if (matcher && !r.text.isEmpty())
                        r.found = matcher->find(m_wishes[i]);
                } catch (...) {
                    r.found.reset();
                }
            },
            8);
    }
    // Waits for the workers, serving the event loop; then result i belongs to wish i.
    std::vector<Result> collect(const std::function<void()>& serve) {
        m_run.wait(serve);
        return std::move(m_results);
    }

private:
    WorkerRun m_run;
    std::vector<cCustMatch> m_wishes;
    std::vector<Result> m_results;
};

// A set of property numbers for one customer at a time: emptied by a new generation,
// not by clearing its table (a customer may count thousands).
class NumberSet {
public:
    void reset(std::size_t expected) {
        std::size_t want = 64;
        while (want < expected * 2)
            want <<= 1;
        if (want > m_keys.size()) {
            m_keys.assign(want, 0);
            m_stamps.assign(want, 0);
            m_generation = 0;
        }
        if (++m_generation == 0) {
            std::fill(m_stamps.begin(), m_stamps.end(), 0);
            m_generation = 1;
        }
    }
    // true when n was not in the set yet
    bool insert(qint64 n) {
        const std::size_t mask = m_keys.size() - 1;
        for (std::size_t at = hash(n) & mask;; at = (at + 1) & mask) {
            if (m_stamps[at] != m_generation) {
                m_stamps[at] = m_generation;
                m_keys[at] = n;
                return true;
            }
            if (m_keys[at] == n)
                return false;
        }
    }

private:
    static std::size_t hash(qint64 n) {
        quint64 x = quint64(n) * 0x9E3779B97F4A7C15ull;
        return std::size_t(x ^ (x >> 29));
    }
    std::vector<qint64> m_keys;
    std::vector<std::uint32_t> m_stamps;
    std::uint32_t m_generation = 0;
};
} // namespace

QStringList fCustList::orderableFields() {
    const ldb::TableDef list = m_mainDb.tableDef(QStringLiteral("一括マッチングリスト"));
    const ldb::TableDef cust = m_mainDb.tableDef(StoreTables::name(QStringLiteral("顧客マスタ")));
    QStringList known;
    for (const ldb::FieldDef& f : list.fields)
        for (const ldb::FieldDef& c : cust.fields)
            if (c.name.compare(f.name, Qt::CaseInsensitive) == 0) {
                known << c.name;
                break;
            }
    return known;
}

void fCustList::clearWorkTables() {
    m_mainDb.execute(QStringLiteral("DELETE FROM 一括マッチングリスト"));
    m_mainDb.execute(QStringLiteral("DELETE FROM 抽出物件束"));
    m_mainDb.execute(QStringLiteral("DELETE FROM マッチング物件リスト"));
}

void fCustList::ListMakeStart(const QString& sql, const QString& sortItems, const QString& sortMode, bool update) {
    if (!m_mainDb.isOpen())
        openDatabases();
    FlexGrid& g = *m_vsList;
    g.setRedraw(0);
    const int cNo = col(QStringLiteral("顧客番号"));
    const int cCheck = col(QStringLiteral("選択"));
    QSet<QString> checked;
    if (CountCheckedRows() > 0)
        for (int r = 2; r < g.Rows(); ++r)
            if (g.CellChecked(r, cCheck) == FlexGrid::Checked)
                checked.insert(g.TextMatrix(r, cNo));
    g.setRows(2);

    const QString order = SysLib::MakeOrderBy(sortItems, QStringLiteral("氏名フリガナ,顧客番号"), sortMode, orderableFields());
    // A turn of the loop (no user input yet) between opening the window and reading
    // the customers, and more while they are read (thousands take tens of
    // milliseconds): the rows are read one after the other into the run's own list.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    std::vector<CustomerRow> customers;
    cStopWatch watch;  // runs from the opening of the customer query
    {
        QElapsedTimer reading;
        reading.start();
        ldb::Recordset cust = m_mainDb.openRecordset(sql + order, ldb::RecordsetKind::ForwardOnly, ldb::ReadOnly);
        watch.StartNew();
        for (; !cust.eof(); cust.moveNext()) {
            customers.push_back(readCustomer(cust));
            if (reading.elapsed() >= kServeMs) {
                QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
                reading.restart();
            }
        }
    }
    QCoreApplication::processEvents();
    std::size_t nextCustomer = 0;
    const auto allRead = [&] { return nextCustomer >= customers.size(); };
    std::array<qint64, 14> totals{};

    // Every run starts from empty work tables, an empty result too: a list with no
    // customer must not leave the last run's properties for the flyer sending.
    clearWorkTables();
    if (customers.empty()) {
        ShowCustomerCount(-1);
    } else {
        const int count = int(customers.size());
        ShowCustomerCount(count);
        dProgressBox& progress = dProgressBox::instance();
        progress.OpenWindow(this, update ? QStringLiteral("リスト更新中・・・") : QStringLiteral("リスト作成中・・・"), count,
                            update ? QStringLiteral("マッチングリスト更新") : QStringLiteral("マッチングリスト作成"), true);
        std::vector<QStringList> rows;
        struct RowMarks { bool noMail; bool schedule; };
        std::vector<RowMarks> marks;
        int done = 0;
        QElapsedTimer served;
        served.start();
        // Counted from the start of a turn (its timers and input run first, its paints after).
        const auto serve = [&] {
            if (served.elapsed() >= kServeMs) {
                served.restart();
                QCoreApplication::processEvents();
            }
        };
        // After the last customer the list is put together with the progress window
        // still up: the loop keeps turning, without user input until the list is whole.
        const auto serveQuietly = [&] {
            if (served.elapsed() >= kServeMs) {
                served.restart();
                QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
            }
        };
        // The counting reads run on read-only handles of the main file in worker
        // threads, a batch of customers at a time; this thread writes the results in
        // list order, so the rows are the same as one query after the other. The next
        // batch is read while this one is written.
        ldb::ParallelReader reader(m_mainDb, kReadThreads, serve);
        // The properties are read once; each wish the builder gives a text for is then
        // tested in memory (the database runs the text only where the matcher cannot
        // decide).
        std::optional<PropertyMatcher> matcher = PropertyMatcher::load(m_mainDb, serve);
        struct Pending {
            CustomerRow row;
            WishArray hopes;
            int firstQuery = 0;
            std::array<bool, 10> asked{};                   // the wish has a condition
            std::array<std::vector<qint64>, 10> wishFound; // what the wish finds
            // Put together from the finds, the sent list and the notices (combine):
            std::array<qint64, 14> counts{};
            std::vector<qint64> counted; // the wish matches counted, in row order
            QVariant packed;             // the rows of 抽出物件束 (PackedRows::take), invalid none
        };
        // The next batch's customers, their wishes still to be read (readWishes).
        const auto takeCustomers = [&] {
            std::vector<Pending> batch;
            for (; !allRead() && int(batch.size()) < kBatchCustomers; ++nextCustomer) {
                Pending p;
                p.row = std::move(customers[nextCustomer]);
                for (cCustMatch& w : p.hopes)
                    mMatchingHelper::ResetMatchingCondition(w);
                batch.push_back(std::move(p));
            }
            return batch;
        };
        // A batch's wishes are read with one query on a handle of their own, a batch
        // ahead (a large office's wish rows would be a good part of this thread's
        // work); the batch is not touched until startBatch collects them.
        const QString wishTable = StoreTables::name(QStringLiteral("顧客希望管理"));
        std::vector<Pending> ahead;
        ldb::ParallelReader wishReader(m_mainDb, 1, serve); // after ahead: stops before ahead goes
        std::optional<std::size_t> aheadLast;               // ahead's last customer with a wish row
        const auto readWishes = [&](std::vector<Pending>& batch) {
            aheadLast.reset();
            if (batch.empty())
                return;
            std::vector<std::int32_t> numbers;
            std::vector<WishArray*> hopes;
            for (Pending& p : batch) {
                numbers.push_back(p.row.no);
                hopes.push_back(&p.hopes);
            }
            wishReader.startEach(1, [&wishReader, &wishTable, &aheadLast, numbers = std::move(numbers),
                                     hopes = std::move(hopes)](int worker, int) {
                aheadLast = ReadWishes(wishReader.handle(worker), wishTable, numbers, hopes);
            });
        };
        // Starts the reads of the batch's sent lists and notices (queries) and the
        // building and test of its wishes (job), once its wishes are read.
        const auto startBatch = [&](std::vector<Pending>& batch, QStringList& queries, MatchJob& job) {
            wishReader.collect(serve);
            if (aheadLast)
                CurrentCustomer.CustNo = batch[*aheadLast].row.no;
            std::vector<cCustMatch> wishes;
            for (Pending& p : batch) {
                p.firstQuery = int(queries.size());
                queries << sentQuery(p.row.no);
                for (int k = 0; k < 4; ++k)
                    queries << noticeQuery(p.row.no, kNoticeKinds[k]);
                for (std::size_t slot = 0; slot < 10; ++slot)
                    if ((p.asked[slot] = mMatchingHelper::HasMatchingCondition(p.hopes[slot], mMatchingHelper::KindCounts)))
                        wishes.push_back(p.hopes[slot]);
            }
            job.start(matcher ? &*matcher : nullptr, std::move(wishes));
        };
        // The job's results into the batch, in the order the wishes were given: a wish
        // the builder refuses shows its box here, in list order; a wish the matcher left
        // open runs its query here.
        const auto takeFound = [&](std::vector<Pending>& batch, MatchJob& job) {
            std::vector<MatchJob::Result> results = job.collect(serve);
            std::size_t i = 0;
            for (Pending& p : batch)
                for (std::size_t slot = 0; slot < 10; ++slot) {
                    if (!p.asked[slot])
                        continue;
                    MatchJob::Result& r = results[i++];
                    if (!r.built || r.tooComplex)
                        mMatchingHelper::BuildMatchingQuery(p.hopes[slot], r.text, false, true);
                    if (r.text.isEmpty())
                        continue;
                    if (r.found) {
                        p.wishFound[slot] = std::move(*r.found);
                        continue;
                    }
                    ldb::Recordset rs = m_mainDb.openRecordset(r.text, ldb::RecordsetKind::ForwardOnly, ldb::ReadOnly);
                    for (int n = 1; !rs.eof(); rs.moveNext(), ++n) {
                        p.wishFound[slot].push_back(rs.field(0).toLong());
                        if ((n & 255) == 0)
                            serve();
                    }
                }
        };
        // A customer's rows of 抽出物件リスト go out packed, one row of 抽出物件束 per
        // customer (none when the customer has no row), put together on the workers:
        // wish matches new to the customer and not counted for a lower wish, then the
        // unsent notices, one count and one row per sent-list row.
        const auto combine = [](Pending& p, const std::vector<std::vector<qint64>>& found) {
            thread_local NumberSet counted;
            thread_local PackedRows extracted;
            std::size_t expected = found[std::size_t(p.firstQuery)].size();
            for (const std::vector<qint64>& f : p.wishFound)
                expected += f.size();
            counted.reset(expected);
            for (qint64 bukken : found[std::size_t(p.firstQuery)])
                counted.insert(bukken);
            for (int slot = 0; slot < 10; ++slot)
                for (qint64 bukken : p.wishFound[std::size_t(slot)]) {
                    if (!counted.insert(bukken))
                        continue;
                    p.counted.push_back(bukken);
                    extracted.add(bukken, slot + 1);
                    ++p.counts[std::size_t(slot)];
                }
            for (int k = 0; k < 4; ++k)
                for (qint64 bukken : found[std::size_t(p.firstQuery + 1 + k)]) {
                    extracted.add(bukken, 10 + kNoticeKinds[k]);
                    ++p.counts[std::size_t(10 + k)];
                }
            if (!extracted.empty())
                p.packed = extracted.take();
        };
        // マッチング物件リスト holds the properties counted for the customer processed
        // last: it is written once, when the run ends or stops, not emptied and refilled
        // for every customer.
        std::int32_t lastNo = 0;
        std::vector<qint64> lastCounted;
        // wait (when given) is called every 64 rows: the last customer may have thousands.
        const auto writeLast = [&](const std::function<void()>& wait) {
            m_mainDb.execute(QStringLiteral("DELETE FROM マッチング物件リスト"));
            ldb::RowAppender matched(m_mainDb, QStringLiteral("マッチング物件リスト"),
                                     {QStringLiteral("顧客番号"), QStringLiteral("物件番号")});
            int written = 0;
            for (qint64 bukken : lastCounted) {
                matched.add({lastNo, bukken});
                if (wait && (++written & 63) == 0)
                    wait();
            }
            matched.flush();
        };
        const QSet<std::int32_t> scheduledToday = OpenSchedulesToday();
        bool cancelled = false;
        // Two jobs: the next batch's wishes are tested while this batch's are taken,
        // put together and written.
        MatchJob jobs[2];
        int job = 0;
        WorkerRun combining; // each batch's customers put together
        try {
            QStringList queries;
            std::vector<Pending> batch = takeCustomers();
            readWishes(batch);
            startBatch(batch, queries, jobs[job]);
            reader.start(queries);
            ahead = takeCustomers();
            readWishes(ahead);
            while (!batch.empty() && !cancelled) {
                const std::vector<std::vector<qint64>> found = reader.collect(serve);
                QStringList nextQueries;
                std::vector<Pending> next = std::move(ahead);
                ahead.clear();
                if (!next.empty()) {
                    startBatch(next, nextQueries, jobs[job ^ 1]);
                    reader.start(nextQueries);
                    ahead = takeCustomers();
                    readWishes(ahead);
                }
                takeFound(batch, jobs[job]);
                job ^= 1;
                // Each customer is written once it is put together, the next ones
                // being put together meanwhile.
                std::vector<std::atomic<bool>> combined(batch.size());
                combining.start(
                    batch.size(),
                    [&](std::size_t i) {
                        combine(batch[i], found);
                        combined[i].store(true, std::memory_order_release);
                    },
                    4);
                const auto combinedAll = qScopeGuard([&combining] { combining.finish(); }); // before combined goes
                for (std::size_t at = 0; at < batch.size(); ++at) {
                    Pending& p = batch[at];
                    combining.waitFor([&] { return combined[at].load(std::memory_order_acquire); }, serve);
                    serve(); // a click on the stop button is seen within kServeMs
                    if (dProgressBox::isLoaded() && dProgressBox::instance().Abort()) {
                        cancelled = true;
                        break;
                    }
                    const std::int32_t no = p.row.no;
                    ++done;
                    dProgressBox::instance().ShowWindow(done);
                    lastNo = no;
                    lastCounted = std::move(p.counted);
                    const std::array<qint64, 14>& counts = p.counts;

                    if (p.packed.isValid())
                        m_mainDb.execute(QStringLiteral("INSERT INTO 抽出物件束 (顧客番号,物件) VALUES (?,?)"), {no, p.packed});

                    const CustomerRow& c = p.row;
                    QVariantList work{no, c.code, c.name, c.kana, c.office, c.section};
                    for (qint64 n : counts)
                        work << n;
                    work << c.rank;
                    for (const QString& d : c.dates)
                        work << d;
                    m_mainDb.execute(QStringLiteral("INSERT INTO 一括マッチングリスト (顧客番号,顧客コード,氏名,氏名フリガナ,会社_学校名,"
                                                    "部署名,第1希望,第2希望,第3希望,第4希望,第5希望,第6希望,第7希望,第8希望,第9希望,"
                                                    "第10希望,成約済未送信,部屋止未送信,商談中未送信,賃料変更未送信,ランク,最終メール送信日,"
                                                    "最終帯送信日,最終図面送信日,最終原紙送信日,最終間取送信日,最終写真送信日,"
                                                    "最終地図送信日,最終FAX送信日) "
                                                    "VALUES (?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?)"),
                                     work);

                    QStringList cells(g.Cols());
                    cells[0] = QString::number(done);
                    const auto put = [&](const QString& key, const QString& text) { cells[col(key)] = text; };
                    put(QStringLiteral("顧客番号"), QString::number(no));
                    put(QStringLiteral("顧客コード"), c.code);
                    put(QStringLiteral("氏名"), c.name);
                    put(QStringLiteral("氏名フリガナ"), c.kana);
                    put(QStringLiteral("会社_学校名"), c.office);
                    put(QStringLiteral("部署名"), c.section);
                    put(QStringLiteral("ランク"), c.rank);
                    put(QStringLiteral("担当者"), c.staff);
                    for (int i = 0; i < 14; ++i) {
                        totals[std::size_t(i)] += counts[std::size_t(i)];
                        put(countKeys()[i], countText(counts[std::size_t(i)]));
                        put(countKeys()[i] + QStringLiteral("数"), QString::number(counts[std::size_t(i)]));
                    }
                    for (int i = 0; i < 8; ++i)
                        put(dateKeys()[i], c.dates[std::size_t(i)]);
                    if (!c.memo.isEmpty())
                        put(QStringLiteral("メモ"), c.memo);
                    put(QStringLiteral("Email"), c.mailable ? QStringLiteral("True") : QStringLiteral("False"));
                    rows.push_back(std::move(cells));
                    marks.push_back({!c.mailable, scheduledToday.contains(no)});
                }
                combining.wait(serve);
                batch = std::move(next);
            }
            writeLast(serve);
            reader.close(serveQuietly);
            jobs[0].collect(serveQuietly); // a stopped run's next batch
            jobs[1].collect(serveQuietly);
        } catch (...) {
            // the rows of the customers already processed stay
            try {
                writeLast({});
            } catch (...) {
            }
            progress.CloseWindow();
            g.setRedraw(2);
            throw;
        }

        // The rows go in a block at a time, the loop turned between blocks (drawing
        // stays off until the list is complete).
        const int n = int(rows.size());
        g.setRows(2 + n);
        const int cCode = col(QStringLiteral("顧客コード"));
        const int cName = col(QStringLiteral("氏名"));
        constexpr int kFillRows = 250;
        for (int from = 0; from < n; from += kFillRows) {
            const int to = std::min(n, from + kFillRows);
            g.setRowTexts(2 + from, std::vector<QStringList>(std::make_move_iterator(rows.begin() + from),
                                                             std::make_move_iterator(rows.begin() + to)));
            for (int i = from; i < to; ++i) {
                const int r = 2 + i;
                g.setCellBackColor(r, cNo, 0x80FFFF);
                g.setCellBackColor(r, cCode, 0x80FFFF);
                g.setCellChecked(r, cCheck, FlexGrid::Unchecked);
                if (marks[std::size_t(i)].noMail)
                    g.setCellPicture(r, cNo, picture(true), 1);
                if (marks[std::size_t(i)].schedule)
                    g.setCellPicture(r, cName, picture(false), 7);
            }
            serveQuietly();
        }
        // Letting go of the properties held in memory takes tens of milliseconds: in
        // steps, with the loop served.
        if (matcher)
            matcher->clear(serveQuietly);
        dProgressBox::instance().CloseWindow();
        writeTotals(totals);
    }
    if (allRead() && g.Rows() <= 2)
        writeTotals({});

    g.setColHidden(col(QStringLiteral("氏名")), !m_rbnColumn[0]->isChecked());
    g.setColHidden(col(QStringLiteral("氏名フリガナ")), !m_rbnColumn[0]->isChecked());
    g.setColHidden(col(QStringLiteral("会社_学校名")), !m_rbnColumn[1]->isChecked());
    g.setColHidden(col(QStringLiteral("部署名")), !m_rbnColumn[1]->isChecked());
    ReadColPosition_CL();
    g.setRedraw(2);
    if (m_opEmail[1]->isChecked())
        opEmail_Click(1);
    watch.Stoped();
    Logger().InfoOut(QStringLiteral("fCustList.ListMakeStart: ") + QString::number(watch.ElapsedMilliseconds()) + QStringLiteral("ms"));
    if (g.Rows() > 2 && !checked.isEmpty())
        for (int r = 2; r < g.Rows(); ++r)
            if (checked.contains(g.TextMatrix(r, cNo)))
                g.setCellChecked(r, cCheck, FlexGrid::Checked);
    ShowCustomerCount(-1);
}

void fCustList::writeTotals(const std::array<qint64, 14>& totals) {
    FlexGrid& g = *m_vsList;
    for (int c = 1; c < g.Cols(); ++c) {
        g.setCellBackColor(1, c, 0xFF0000);
        g.setCellForeColor(1, c, 0xFFFF);
        g.setCellFontBold(1, c, true);
        g.setCellFontSize(1, c, 10);
        g.setTextMatrix(1, c, QString());
    }
    g.setTextMatrix(1, col(QStringLiteral("顧客番号")), QStringLiteral("合計"));
    for (int i = 0; i < 14; ++i)
        g.setTextMatrix(1, col(countKeys()[i]), countText(totals[std::size_t(i)]));
}

int fCustList::SameCharCount(const QString& text, const QString& searched) {
    if (text.isEmpty() || searched.isEmpty())
        return 0;
    int n = 0;
    for (qsizetype at = text.indexOf(searched); at >= 0; at = text.indexOf(searched, at + 1))
        ++n;
    return n;
}

int fCustList::QueryConnectCount(const QString& query) {
    int inner = 0;
    const qsizetype open = query.indexOf(QStringLiteral("(("));
    if (open >= 0) {
        const qsizetype close = query.indexOf(QStringLiteral("))"), open);
        if (close >= 0)
            inner = SameCharCount(query.mid(open + 1, close - open), QStringLiteral("AND"));
    }
    return SameCharCount(query, QStringLiteral("AND")) - inner;
}

// The customers with an open schedule entry today, read once for a run.
QSet<std::int32_t> fCustList::OpenSchedulesToday() {
    ldb::Recordset rs = m_mainDb.openRecordset(
        QStringLiteral("SELECT 顧客番号 FROM ") + StoreTables::name(QStringLiteral("スケジュールマスタ"))
            + QStringLiteral(" WHERE 予定日=? AND (対応日 IS NULL OR 対応日='')"),
        ldb::RecordsetKind::ForwardOnly, ldb::ReadOnly, {Clock::today().toString(QStringLiteral("yyyy/MM/dd"))});
    QSet<std::int32_t> customers;
    for (; !rs.eof(); rs.moveNext())
        if (!rs.field(0).value().isNull())
            customers.insert(std::int32_t(rs.field(0).toLong()));
    return customers;
}

int fCustList::CountCheckedRows() const {
    const FlexGrid& g = *m_vsList;
    const int cCheck = col(QStringLiteral("選択"));
    const int cMail = col(QStringLiteral("Email"));
    const bool filter = m_opEmail[1]->isChecked();
    int n = 0;
    for (int r = 2; r < g.Rows(); ++r)
        if (g.CellChecked(r, cCheck) == FlexGrid::Checked && (!filter || g.TextMatrix(r, cMail) == u"True"))
            ++n;
    return n;
}

void fCustList::ShowCustomerCount(int total) {
    if (total == -1) {
        total = 0;
        for (int r = 2; r < m_vsList->Rows(); ++r)
            total += m_vsList->RowHidden(r) ? 0 : 1;
    }
    m_txCustCnt->setText(QString::number(CountCheckedRows()) + u'/' + QString::number(total) + QStringLiteral("人"));
}

void fCustList::opEmail_Click(int index) {
    FlexGrid& g = *m_vsList;
    const int cMail = col(QStringLiteral("Email"));
    int shown = 0;
    for (int r = 2; r < g.Rows(); ++r) {
        if (index == 0) {
            g.setRowHidden(r, false);
            ++shown;
        } else if (g.TextMatrix(r, cMail) != u"True") {
            g.setRowHidden(r, true);
        } else {
            ++shown;
        }
    }
    Renumber();
    ShowCustomerCount(shown);
    UpdateTotalsRow();
}

void fCustList::UpdateTotalsRow() {
    FlexGrid& g = *m_vsList;
    std::array<int, 14> columns{};
    std::array<int, 14> twins{};
    for (int i = 0; i < 14; ++i) {
        columns[std::size_t(i)] = col(countKeys()[i]);
        twins[std::size_t(i)] = col(countKeys()[i] + QStringLiteral("数"));
    }
    std::array<qint64, 14> totals{};
    for (int r = 2; r < g.Rows(); ++r) {
        if (g.RowHidden(r))
            continue;
        for (int i = 0; i < 14; ++i) {
            // The count's twin column holds it as a plain number (the shown one "12件").
            bool ok = false;
            const qint64 n = g.TextMatrix(r, twins[std::size_t(i)]).toLongLong(&ok);
            totals[std::size_t(i)] += ok ? n : qint64(VbConvert::Val(g.TextMatrix(r, columns[std::size_t(i)])));
        }
    }
    writeTotals(totals);
}

void fCustList::ShowWishColumns(int k) {
    for (int n = 1; n <= 10; ++n)
        m_vsList->setColHidden(col(countKeys()[n - 1]), n - 1 > k);
}

void fCustList::Renumber() {
    FlexGrid& g = *m_vsList;
    // A row that shows its number already is left alone (after a run, every row).
    for (int r = 2; r < g.Rows(); ++r) {
        const QString number = QString::number(r - 1);
        if (g.TextMatrix(r, 0) != number)
            g.setTextMatrix(r, 0, number);
    }
}

void fCustList::VsList_BeforeSort(int column, int& order, bool& cancel) {
    // The grid never sorts by itself here: the rows are sorted below.
    cancel = true;
    SortByCaption(column, order, m_vsList->MouseRow());
}

void fCustList::SortByCaption(int column, int order, int mouseRow) {
    releaseSendSetting();
    FlexGrid& g = *m_vsList;
    if (mouseRow != 0 || column < 1)
        return;
    const QString key = g.ColKey(column);
    if (key != m_sortItem) {
        m_sortItem = key;
        m_sortMode = QStringLiteral("ASC");
    } else {
        m_sortMode = m_sortMode == u"ASC" ? QStringLiteral("DESC") : QStringLiteral("ASC");
    }
    if (countKeys().contains(key)) {
        const int twin = col(key + QStringLiteral("数"));
        const int next = m_twinOrder.value(twin, 0) == FlexGrid::SortAscending ? FlexGrid::SortDescending
                                                                                : FlexGrid::SortAscending;
        m_twinOrder[twin] = next;
        g.setCol(twin);
        g.Sort(twin, next);
    } else {
        // The order the window keeps (and publishes): the grid's requested order would
        // always be ascending, since its own sorts are cancelled above.
        Q_UNUSED(order);
        g.Sort(column, m_sortMode == u"DESC" ? FlexGrid::SortDescending : FlexGrid::SortAscending);
    }
    Renumber();
}
