#include "web/PagePool.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <deque>
#include <exception>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

#include <sys/resource.h>
#include <unistd.h>

#include <QElapsedTimer>

#include "core/log/cLogger2.h"
#include "core/shellkt/mShellKt_events.h"
#include "fixedkey/cFixedKey.h"
#include "platform/db/Connection.h"
#include "platform/db/ParallelReader.h"
#include "platform/db/Workspace.h"
#include "web/Html.h"
#include "web/PageWriter.h"

namespace Html {

namespace {

// What a job did for one of its rows (or before its first), kept for the run's thread.
struct Out {
    bool isRow = false;
    std::vector<std::function<void()>> later;
    std::vector<PageWriter::HeldPage> files;
};

struct Item {
    std::function<void()> step;  // the run's thread
    std::function<void()> work;  // a worker
    std::function<bool()> rowStep;
    RunState state;
    std::deque<Out> outs;
    std::exception_ptr error;
    bool done = false;
};

// The job a worker thread is running, for NextRow.
struct Running {
    Item* item = nullptr;
    const std::atomic<bool>* stopping = nullptr;
    Out* current = nullptr;
    WorkerScope* scope = nullptr;
    std::optional<PageWriter::Hold> hold;

    void begin(bool isRow) {
        hold.reset();
        current = &item->outs.emplace_back();
        current->isRow = isRow;
        scope->setLater(&current->later);
        hold.emplace(current->files);
    }
};

thread_local Running* t_running = nullptr;

// The run's thread lets the window's events run once kServeAfterMs have passed since it
// last did, whatever it did meanwhile: a wait for a worker or for the put thread ends
// then, and so does a stretch of work (the taking of jobs, the adding of many), so that
// a wait after some work does not add its own length to the work's.
constexpr qint64 kServeAfterMs = 5;

QElapsedTimer& lastServed() {
    static QElapsedTimer served = [] {
        QElapsedTimer t;
        t.start();
        return t;
    }();
    return served;
}

// Counted from the start of a turn: the timers and input of a turn run at its start,
// its paints after them.
void serveEvents() {
    lastServed().restart();
    mShellKt::LetEventsRun(false);
}

bool serveDue() { return lastServed().elapsed() >= kServeAfterMs; }

void serveWhenDue() {
    if (serveDue())
        serveEvents();
}

// How long a wait on the run's thread may last before the events are due (at least 1 ms).
std::chrono::milliseconds untilServeDue() {
    return std::chrono::milliseconds(std::max<qint64>(1, kServeAfterMs - lastServed().elapsed()));
}

// A worker runs at a lower priority than the run's thread: with a worker on every core,
// the window's thread (its paints, the stop button, the taking of the pages) still gets
// a core as soon as it has work, and the workers lose nothing while it has none.
void yieldToWindowThread() {
    constexpr int kLowerBy = 5;
    const int now = getpriority(PRIO_PROCESS, 0);
    setpriority(PRIO_PROCESS, static_cast<id_t>(gettid()), std::min(19, now + kLowerBy));
}

// The run's state as a job left it, as if the job had run on the run's thread: the
// handle, the row and the list page stay the run's, and so do the columns it warned of
// (kept on the run's thread itself).
void takeState(RunState& run, RunState&& job) {
    ldb::Database db = std::move(run.Db);
    ldb::Recordset row = std::move(run.Row);
    std::shared_ptr<PageWriter> listPage = std::move(run.ListPage);
    QStringList missing = std::move(run.MissingColumns);
    run = std::move(job);
    run.Db = std::move(db);
    run.Row = std::move(row);
    run.ListPage = std::move(listPage);
    run.MissingColumns = std::move(missing);
}

// Puts the pages taken into place one after another, in the order taken, on a thread
// of its own: a link or rename can wait for the disk's journal for longer than a frame,
// and the window's thread serves its events meanwhile. The next row, step or the end of
// finish() waits until they are in place (drain), so the first failure is raised there,
// at its page; the pages handed over after it are removed.
class PagePutter {
public:
    PagePutter() : m_thread([this] { loop(); }) {}
    // The pages handed over are still put in place before the thread ends.
    ~PagePutter() {
        {
            const std::lock_guard<std::mutex> g(m_lock);
            m_stop = true;
        }
        m_wake.notify_all();
        m_thread.join();
    }
    PagePutter(const PagePutter&) = delete;
    PagePutter& operator=(const PagePutter&) = delete;

    void put(const PageWriter::HeldPage& page) {
        {
            const std::lock_guard<std::mutex> g(m_lock);
            if (!m_error) {
                m_queue.push_back(page);
                ++m_outstanding;
            } else {
                PageWriter::drop(page);
            }
        }
        m_wake.notify_one();
        raise();
    }
    // Returns once every page handed over is in place, serving the window's events
    // while it waits; raises the first failure.
    void drain() {
        // A page is put in a few microseconds as a rule: the hand-back is awaited
        // awake first, since a sleep and a wake-up would cost more than the page.
        awaitAwake([this] { return m_outstanding.load() == 0; });
        std::unique_lock<std::mutex> g(m_lock);
        while (!m_queue.empty() || m_busy) {
            if (m_idle.wait_for(g, untilServeDue(), [this] { return m_queue.empty() && !m_busy; }))
                break;
            if (!serveDue())
                continue;
            g.unlock();
            serveEvents();
            g.lock();
        }
        raiseLocked();
    }

private:
    // Up to kAwakeUs spent checking done() before the caller sleeps on a condition.
    static constexpr int kAwakeUs = 200;
    template <typename Done>
    static void awaitAwake(const Done& done) {
        const auto until = std::chrono::steady_clock::now() + std::chrono::microseconds(kAwakeUs);
        while (!done() && std::chrono::steady_clock::now() < until)
            std::this_thread::yield();
    }
    void raise() {
        const std::lock_guard<std::mutex> g(m_lock);
        raiseLocked();
    }
    void raiseLocked() {
        if (m_error && !m_raised) {
            m_raised = true;
            std::rethrow_exception(m_error);
        }
    }
    void loop() {
        std::unique_lock<std::mutex> g(m_lock);
        for (;;) {
            m_wake.wait(g, [this] { return m_stop || !m_queue.empty(); });
            if (m_queue.empty())
                return;
            const PageWriter::HeldPage page = m_queue.front();
            m_queue.pop_front();
            const bool failed = m_error != nullptr;
            m_busy = true;
            g.unlock();
            std::exception_ptr error;
            if (failed) {
                PageWriter::drop(page);
            } else {
                try {
                    PageWriter::put(page);
                } catch (...) {
                    error = std::current_exception();
                }
            }
            g.lock();
            m_busy = false;
            --m_outstanding;
            if (error && !m_error)
                m_error = error;
            if (m_queue.empty()) {
                m_idle.notify_all();
                // The next row's pages follow soon while a run takes its pages.
                g.unlock();
                awaitAwake([this] { return m_outstanding.load() > 0; });
                g.lock();
            }
        }
    }

    std::mutex m_lock;
    std::condition_variable m_wake, m_idle;
    std::deque<PageWriter::HeldPage> m_queue;
    bool m_busy = false;
    std::atomic<int> m_outstanding{0};  // pages handed over and not yet put (or removed)
    bool m_stop = false;
    bool m_raised = false;
    std::exception_ptr m_error;
    std::thread m_thread;
};

} // namespace

struct PagePool::Impl {
    PagePutter putter;
    std::unique_ptr<ldb::ParallelReader> reader;
    std::vector<std::unique_ptr<cFixedKey>> keys;
    std::deque<Item> items;      // in the run's order; a reference stays valid as items grow
    std::vector<Item*> jobs;     // the jobs among them, in the same order
    std::size_t nextJob = 0;     // the next job a worker takes
    std::size_t taken = 0;       // items the run's thread has taken
    std::atomic<bool> stopping{false};
    std::mutex lock;
    std::condition_variable wake;     // a job added, or the pool stops
    std::condition_variable changed;  // a job done

    void workerLoop(int worker) {
        yieldToWindowThread();
        for (;;) {
            Item* item = nullptr;
            {
                std::unique_lock<std::mutex> g(lock);
                wake.wait(g, [this] { return stopping || nextJob < jobs.size(); });
                if (stopping)
                    return;
                item = jobs[nextJob++];
            }
            run(worker, *item);
            {
                const std::lock_guard<std::mutex> g(lock);
                item->done = true;
            }
            changed.notify_all();
        }
    }

    void run(int worker, Item& item) {
        item.state.Db = reader->handle(worker);
        WorkerScope scope(item.state, *keys[std::size_t(worker)]);
        Running running;
        running.item = &item;
        running.scope = &scope;
        running.stopping = &stopping;
        running.begin(false);
        t_running = &running;
        {
            const cLogger2::Held held([&running](int lv, const QString& msg, int exnum, const QString& exdesc, const QString& exsrc) {
                running.current->later.push_back([=] { Logger().Out(lv, msg, exnum, exdesc, exsrc); });
            });
            try {
                if (!stopping)
                    item.work();
            } catch (...) {
                item.error = std::current_exception();
            }
        }
        running.hold.reset();
        t_running = nullptr;
        try {
            item.state.Row = {};
            item.state.ListPage.reset();
            item.state.Db = {};
        } catch (...) {
        }
    }

    // Waits until the job is done, serving the events when due meanwhile.
    void waitFor(Item& item) {
        std::unique_lock<std::mutex> g(lock);
        while (!item.done) {
            changed.wait_for(g, untilServeDue());
            if (!item.done && serveDue()) {
                g.unlock();
                serveEvents();
                g.lock();
            }
        }
    }
};

bool PagePool::Usable() {
    if (PageWorkers() <= 1)
        return false;
    const ldb::Workspace* change = RunDatabase().workspace();
    return change == nullptr || change->depth() == 0;
}

int PagePool::WorkersFor(int jobs, int jobsPerWorker) {
    return std::clamp((jobs + jobsPerWorker - 1) / std::max(1, jobsPerWorker), 1, PageWorkers());
}

PagePool::PagePool(int workers) : m(std::make_unique<Impl>()) {
    m->reader = std::make_unique<ldb::ParallelReader>(RunDatabase(), std::max(1, workers), serveEvents);
    for (int w = 0; w < m->reader->threads(); ++w) {
        auto keys = NewRunFixedKeys();
        keys->useDatabase(m->reader->handle(w));
        m->keys.push_back(std::move(keys));
    }
    m->reader->startEach(m->reader->threads(), [impl = m.get()](int worker, int) { impl->workerLoop(worker); });
}

PagePool::~PagePool() {
    {
        const std::lock_guard<std::mutex> g(m->lock);
        m->stopping = true;
    }
    m->wake.notify_all();
    m->reader->stop();
    try {
        m->reader->collect([] {});
    } catch (...) {
    }
    for (std::size_t i = m->taken; i < m->items.size(); ++i)
        for (const Out& out : m->items[i].outs)
            for (const PageWriter::HeldPage& f : out.files)
                PageWriter::drop(f);
    m->items.clear();
    m->keys.clear();
    try {
        m->reader->close(serveEvents);
    } catch (...) {
    }
}

void PagePool::add(std::function<void()> work, std::function<bool()> rowStep) {
    // A block adds its jobs in a loop on the run's thread, with work of its own per job.
    serveWhenDue();
    Item* item = nullptr;
    {
        // The copy is made here, on the run's thread, before a worker can see it.
        RunState state = Run();
        state.Db = {};
        state.Row = {};
        state.ListPage.reset();
        const std::lock_guard<std::mutex> g(m->lock);
        item = &m->items.emplace_back();
        item->work = std::move(work);
        item->rowStep = std::move(rowStep);
        item->state = std::move(state);
        m->jobs.push_back(item);
    }
    m->wake.notify_one();
}

void PagePool::then(std::function<void()> step) {
    serveWhenDue();
    const std::lock_guard<std::mutex> g(m->lock);
    m->items.emplace_back().step = std::move(step);
}

bool PagePool::finish() {
    // Jobs done ahead are taken one after another: the window's events run between two
    // of them when due (serveWhenDue), so no stretch outlasts a frame.
    const auto paced = [] { serveWhenDue(); };
    for (;;) {
        paced();
        Item* item = nullptr;
        {
            const std::lock_guard<std::mutex> g(m->lock);
            if (m->taken < m->items.size())
                item = &m->items[m->taken];
        }
        if (!item) {
            m->putter.drain();
            return true;
        }
        if (item->step) {
            // A step finds every page taken before it in place.
            m->putter.drain();
            ++m->taken;
            item->step();
            continue;
        }
        m->waitFor(*item);
        for (Out& out : item->outs) {
            // What a row shows and does comes after the pages before it are in place.
            m->putter.drain();
            paced();
            if (out.isRow && item->rowStep && !item->rowStep())
                return false;
            for (const std::function<void()>& work : out.later)
                work();
            out.later.clear();
            while (!out.files.empty()) {
                const PageWriter::HeldPage f = out.files.front();
                out.files.erase(out.files.begin());
                m->putter.put(f);
            }
        }
        ++m->taken;
        takeState(Run(), std::move(item->state));
        // What the job held goes with it: a run's pool serves many blocks.
        item->state = RunState{};
        item->outs.clear();
        item->work = {};
        item->rowStep = {};
        if (item->error) {
            m->putter.drain();
            std::rethrow_exception(item->error);
        }
    }
}

bool PagePool::allTaken() const {
    const std::lock_guard<std::mutex> g(m->lock);
    return m->taken >= m->items.size();
}

int PagePool::workers() const { return m->reader->threads(); }

bool PagePool::NextRow() {
    if (!t_running)
        return true;
    t_running->begin(true);
    return !t_running->stopping->load();
}

namespace {

struct SitePool {
    std::unique_ptr<PagePool> pool;
    QString path;
};

SitePool& sitePool() {
    static SitePool* s = new SitePool;
    return *s;
}

} // namespace

PoolLease::PoolLease(int jobs, int jobsPerWorker) {
    if (!PagePool::Usable())
        return;
    if (Run().SiteRun) {
        SitePool& site = sitePool();
        const QString path = RunDatabase().connection()->path();
        if (site.pool && (site.path != path || site.pool->workers() != PageWorkers()))
            EndSitePool();
        if (!site.pool) {
            site.pool = std::make_unique<PagePool>(PageWorkers());
            site.path = path;
        }
        m_pool = site.pool.get();
        return;
    }
    const int workers = PagePool::WorkersFor(jobs, jobsPerWorker);
    if (workers <= 1)
        return;
    m_own = std::make_unique<PagePool>(workers);
    m_pool = m_own.get();
}

PoolLease::~PoolLease() {
    if (m_pool && !m_own && !m_pool->allTaken())
        EndSitePool();
}

void EndSitePool() noexcept {
    SitePool& site = sitePool();
    try {
        site.pool.reset();
    } catch (...) {
    }
    site.path.clear();
}

} // namespace Html
