#pragma once
// Pages of an output run built side by side on worker threads, their effects taken in
// the run's order on the run's thread.
//
//     PagePool pool(PagePool::WorkersFor(groups));
//     for (each group) {
//         pool.then([=] { ... a stop check, the status text ... });   // the run's thread
//         pool.add([=] { ... build the group's pages ... });           // a worker
//         pool.then([=, &index] { index.writeLine(...); });            // after the pages
//     }
//     pool.finish();
//
// A job runs on a worker under a WorkerScope: Run() is a copy of the run's state as it
// stood when the job was added (its Db the worker's read-only handle, no Row, no list
// page open), FixedKeys() the worker's own replacer. Its pages wait under their
// temporary names, its status texts (OnRunThread) and log entries until finish() takes
// the job in its place: the run's thread then does the job's kept work, hands its pages
// to the pool's put thread (which puts them in place in that order; the next row, a
// step and the return of finish() wait until they are, serving the events), takes over the run state the job left (but the handle, row and list page) and
// raises the error that ended it, as if the job had run there. Steps run on
// the run's thread once everything added before them is taken. The pool's destructor
// (a stop, an error) stops the workers and removes every page not put in place.
//
// The run's thread lets the window's events run once 5 ms have passed since it last did,
// counted across its waits for a job or a page and its adding and taking of jobs.

#include <functional>
#include <memory>

namespace Html {

class PagePool {
public:
    // Whether a run may build its pages on workers now: more than one worker
    // (PageWorkers) and the run's handle not inside a change (whose rows the workers'
    // handles would not see).
    static bool Usable();
    // The workers for a run of jobs pages: PageWorkers(), fewer for a few jobs.
    static int WorkersFor(int jobs, int jobsPerWorker = 1);

    // Opens a read-only handle onto the run's database per worker.
    explicit PagePool(int workers);
    ~PagePool();
    PagePool(const PagePool&) = delete;
    PagePool& operator=(const PagePool&) = delete;

    // rowStep runs on the run's thread before the work of each row the job marks
    // (NextRow); false stops the run (finish() returns false).
    void add(std::function<void()> work, std::function<bool()> rowStep = {});
    void then(std::function<void()> step);
    // Takes everything added so far in order; false when a row step stopped the run.
    bool finish();
    // Whether finish() has taken everything added.
    bool allTaken() const;
    int workers() const;

    // Inside a job: what follows belongs to the next row (see rowStep); false when the
    // pool is stopping and the job should end.
    static bool NextRow();

private:
    struct Impl;
    std::unique_ptr<Impl> m;
};

// The pool a block of pages runs on: the output run's own while the run's SiteRun is
// set (made at its first block, kept until ResetRun, so the workers' handles are opened
// once per run), else one of the block's own for its jobs; none (get() is nullptr) when
// the pages stay on the run's thread (PagePool::Usable). A block left with work not
// taken (a stop, an error) ends the pool with it: nothing of it is put in place later.
class PoolLease {
public:
    explicit PoolLease(int jobs, int jobsPerWorker = 1);
    ~PoolLease();
    PoolLease(const PoolLease&) = delete;
    PoolLease& operator=(const PoolLease&) = delete;
    PagePool* get() const { return m_pool; }

private:
    PagePool* m_pool = nullptr;
    std::unique_ptr<PagePool> m_own;
};
// Ends the output run's pool (ResetRun).
void EndSitePool() noexcept;

} // namespace Html
