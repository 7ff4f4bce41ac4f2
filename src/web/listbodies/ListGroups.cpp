/*
 * Runs the groups of an index block either at once on the calling thread or through a PagePool,
 * depending on whether the lease yields a pool. Each group opens its rows in Run().Row, counts
 * them, and passes the count to its cell and its pages before the rows are closed. With a pool,
 * the work is queued by group() and then(), and finish() must follow to take it in.
 */
#include "web/listbodies/ListGroups.h"

#include <QCoreApplication>

#include <memory>

#include "core/config/HpPageSetting.h"
#include "core/shellkt/mShellKt_db.h"
#include "web/Html.h"
#include "web/listbodies/HtmlListBodies.h"
#include "web/maps/HtmlMaps.h"

namespace Html {

namespace {

// Must run on the thread that opened the rows, hence its place inside the worker's job below.
void closeRows() {
    RunState& r = Run();
    if (r.Row.isSet())
        r.Row.close();
    r.Row = {};
}

} // namespace

ListGroups::ListGroups(int groups) : m_lease(groups) {}

void ListGroups::then(std::function<void()> step) {
    if (PagePool* pool = m_lease.get())
        pool->then(std::move(step));
    else
        step();
}

void ListGroups::stopPoint() {
    then([] {
        QCoreApplication::processEvents();
        if (OutputCancel())
            throw Stopped{};
    });
}

void ListGroups::group(std::function<std::int32_t()> rows, std::function<void(std::int32_t)> cell,
                       std::function<void(std::int32_t)> pages) {
    PagePool* pool = m_lease.get();
    if (!pool) {
        const std::int32_t count = rows();
        cell(count);
        pages(count);
        closeRows();
        return;
    }
    // The count goes from the worker to the cell; the pool orders the two.
    auto count = std::make_shared<std::int32_t>(0);
    // The job can outlive this call, so it owns its callables and shares the count. Whatever the
    // callables refer to must last until finish().
    pool->add([count, rows = std::move(rows), pages = std::move(pages)] {
        *count = rows();
        pages(*count);
        closeRows();
    });
    pool->then([count, cell = std::move(cell)] { cell(*count); });
}

void ListGroups::finish() {
    if (PagePool* pool = m_lease.get())
        pool->finish();
}

std::int32_t OpenListGroupRows(const QString& sql, const QVariantList& params) {
    RunState& r = Run();
    r.Row = RunDatabase().openRecordset(sql, ldb::RecordsetKind::Snapshot, ldb::ReadOnly, params);
    if (r.Row.eof())
        return 0;
    // Going to the last row before asking for the count lets it cover the whole set; the page
    // writers then start at the first row.
    r.Row.moveLast();
    r.Row.moveFirst();
    return std::int32_t(r.Row.recordCount());
}

void MakeListGroupPages(const HpPageSetting& record, std::int16_t rowMode, std::int32_t count, bool unchanged,
                        const QString& layoutStem, const QString& layoutSuffix, const QString& mapBase,
                        const QString& pageName, std::int16_t mapKind) {
    RunState& r = Run();
    if (!unchanged)
        MakeTblHtml(record, rowMode);
    PicLayoutMake(count, unchanged ? 1 : 0, layoutStem, layoutSuffix, record, rowMode);
    if (r.MapPagesOn <= 0)
        return;
    // The pages written before have moved the cursor; each map page needs the rows from the start.
    if (count > 0)
        r.Row.moveFirst();
    MakeGoogleMap(mapBase + QStringLiteral("-gl.html"), pageName, r.Row, false, mapKind);
    if (mHpHelper::ConfirmPicMake(record.PicMake, 8)) {
        if (count > 0)
            r.Row.moveFirst();
        MakeGoogleMap(mapBase + QStringLiteral("-lc.html"), pageName, r.Row, true, mapKind);
    }
}

} // namespace Html
