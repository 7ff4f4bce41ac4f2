#pragma once
// Shared by the building runs of this folder (browser and smartphone pages, previews):
// the list page parts, the run's work table of one building's properties and the kind's
// property keys.
// Not for use outside web/building.

#include <QString>
#include <QStringList>
#include <cstdint>
#include <functional>
#include <vector>

#include "core/config/HpPageSetting.h"
#include "platform/db/Database.h"
#include "platform/db/Recordset.h"

namespace Html::TouWork {

// The settings record of a kind (0, 1, 2; any other: 0) for the audience (0 public, 1 member).
HpPageSetting& kindRecord(std::int16_t kind, int audience);

// The list page keys of one kind's record.
struct TouListSettings {
    QString listTitle, title, keyword, description, pageTarget;
    HpLinkSetting top;
};
TouListSettings listSettings(const HpPageSetting& s, std::int16_t kind);
// The list page's header and footer from a template text, keys filled and the fixed keys
// replaced; a preview's breadcrumb leads to "#" and its header keeps the smartphone link key.
QString listHeader(const QString& templateText, std::int16_t kind, const TouListSettings& s, bool preview);
QString listFooter(const QString& templateText, const TouListSettings& s, bool preview);

// The published buildings of kind k as the list pages show them, in reading order: the
// readings starting with a kana first, then Latin letters, then digits and no reading.
ldb::Recordset listedBuildings(std::int16_t k);
// The texts render(0) to render(count - 1) of a list page's buildings, in that order:
// on the run's page pool, one building a job, when one is to be had (PoolLease), else in
// turn on this thread. An error of render(i) ends it as in turn: what the renders before
// i kept for the run's thread has run, nothing of those after. render must read only
// what does not change while the page is built.
std::vector<QString> buildingTexts(int count, const std::function<QString(int)>& render);

// The name of the work table while a detail run lasts ("" otherwise); set before the
// run's pages start and only read while they are built.
QString& workTable();
// The next-update text the latest building list run or list page preview was given; the
// detail page preview shows its next-update line from it.
QString& listNextUpdate();
// "k_", "z_" or "p_" for the kinds 0, 1 and 2 (any other: "p_").
const char16_t* kindPrefix(std::int16_t kind);

// The building keys of one kind's public record.
struct TouKindKeys {
    HpLinkSetting top, list;
    QString sortItem, sortOrder;
    std::int16_t includeHeyadome = 0;
};
TouKindKeys kindKeys(const HpPageSetting& s, std::int16_t kind);

// The selection of a building's published properties of the live table (archive false)
// or of T_不要物件 (true), with position and cost columns; member-only properties too
// when [HomePage] ToukaiinAdd is 1.
QString memberSelection(qint64 touNo, bool archive);
// Makes the work table as a TEMP table of this process with the selection's columns.
void makeWorkTable(ldb::Database& db, const QString& name);
// Drops the current work table when it exists; errors are ignored.
void dropWorkTable(ldb::Database& db);
// The work table of a detail run: named and made on the run's handle for the run's
// length, dropped and its name cleared at the end.
class WorkTableRun {
public:
    WorkTableRun();
    ~WorkTableRun();
    WorkTableRun(const WorkTableRun&) = delete;
    WorkTableRun& operator=(const WorkTableRun&) = delete;
};
// Fills the work table of the page's handle with the building's published properties of
// both property tables. A worker's handle makes a table of its own at its first building
// (TEMP tables are the handle's); it goes when the pool's handles close.
void fillWorkTable(ldb::Database& db, qint64 touNo);
// The condition on 棟マスタ of a detail run's buildings: the published ones of the three
// kinds, only the changed ones when updatedOnly.
QString publishedBuildings(bool updatedOnly);
// The pages of a detail run over the 棟マスタ rows that condition selects (params bound),
// in 棟番号 order: page(building) for each row whose 種別 paged admits. Before each row
// the stop flag is read (a stop ends the run: false) and the window events run. With
// pooled and a pool to be had (PoolLease), each building is a job of the pool's workers
// and the run's thread takes them in order: files, texts and a failure are those of the
// plain loop. page must read only what does not change while the run lasts.
bool buildingPages(const QString& condition, const QVariantList& params, bool pooled,
                   const std::function<bool(qint64 kind)>& paged, const std::function<void(const ldb::Recordset&)>& page);
// The work table's rows in the kind's sort order (items checked against the columns and
// bracketed, ASC unless DESC); columns receives the table's column names.
ldb::Recordset sortedWorkRows(ldb::Database& db, const QString& table, const TouKindKeys& keys, QStringList& columns);

// Whether a placeholder name is a computed item a property row renders besides columns.
bool isRowComputedKey(const QString& key);
// The name of a placeholder "[[ %name% ]]".
QString keyOf(const QString& tag);
// The field renderer's text of the current row's item.
QString field(std::int32_t bukkenNo, const QString& key);

// Hands rows to the field renderer as the run's current row (Run().Row) for one scope;
// at its end the run's row is cleared and rows closed.
class RunRowScope {
public:
    explicit RunRowScope(ldb::Recordset& rows);
    ~RunRowScope();
    RunRowScope(const RunRowScope&) = delete;
    RunRowScope& operator=(const RunRowScope&) = delete;

private:
    ldb::Recordset& m_rows;
};

} // namespace Html::TouWork
