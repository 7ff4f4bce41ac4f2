#pragma once
// The list groups of an index block (a station's sub-kind, an area's, a featured
// category, a saved search, a new-arrival or price-change group): each group's rows,
// its cell of the index page and its pages. While the run allows it (PoolLease) the
// pages of the groups are built side by side on the workers of a PagePool and the steps
// and cells follow on the run's thread in the block's order; else everything runs at
// once, in the order it is given.
//
//     ListGroups groups(n);
//     groups.then([] { yieldOrStop(); });
//     groups.group([=] { return OpenListGroupRows(sql, params); },
//                  [&index](std::int32_t count) { index.writeLine(...); },
//                  [=](std::int32_t count) { ... MakeListGroupPages(...); });
//     groups.finish();

#include <QString>
#include <QVariantList>
#include <cstdint>
#include <functional>

#include "web/PagePool.h"

struct HpPageSetting;

namespace Html {

class ListGroups {
public:
    explicit ListGroups(int groups);
    ListGroups(const ListGroups&) = delete;
    ListGroups& operator=(const ListGroups&) = delete;

    // Work of the run's thread in the block's order.
    void then(std::function<void()> step);
    // A stop point of the block in its order: the window events run, and a stop asked
    // for (OutputCancel) raises Stopped, which ends the block without the groups after it.
    struct Stopped {};
    void stopPoint();
    // One group: rows() opens Run().Row and returns its count where the pages are
    // built; cell(count) runs on the run's thread (before the pages when they are
    // built there), pages(count) after rows(); the group's rows are closed after it.
    void group(std::function<std::int32_t()> rows, std::function<void(std::int32_t)> cell,
               std::function<void(std::int32_t)> pages);
    // Takes every group and step in order; raises the first error as the block would.
    void finish();

private:
    PoolLease m_lease;
};

// Opens the group's rows as Run().Row (a read-only snapshot of sql with params on the
// run's database) and counts them.
std::int32_t OpenListGroupRows(const QString& sql, const QVariantList& params = {});

// The pages of one list group from Run().Row (count rows): the list pages unless
// unchanged, the picture layout pages layoutStem + layoutSuffix ("l", "p"; none when
// unchanged), and while the map pages are on the map list pages mapBase + "-gl.html" and
// "-lc.html" of pageName (mapKind as MakeGoogleMap's listKind). rowMode as MakeTblHtml's.
void MakeListGroupPages(const HpPageSetting& record, std::int16_t rowMode, std::int32_t count, bool unchanged,
                        const QString& layoutStem, const QString& layoutSuffix, const QString& mapBase,
                        const QString& pageName, std::int16_t mapKind);

} // namespace Html
