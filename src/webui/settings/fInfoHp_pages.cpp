// Making search-condition pages: the property search window in owner mode over this
// window's query builder, preset for a new page or for the conditions of a listed one,
// and the reload of the page list when it closes.
#include <QDir>
#include <QFile>

#include "core/accounts/IStoreContext.h"
#include "core/log/ErrorInfo.h"
#include "core/os/ProcessFiles.h"
#include "core/shellkt/mShellKt_db.h"
#include "platform/ini/SettingsReader.h"
#include "platform/os/AppEnv.h"
#include "property/search/IEstSrch.h"
#include "property/search/cSQLEstBuilder.h"
#include "ui/grid/FlexGrid.h"
#include "ui/grid/cGridManager.h"
#include "webui/settings/fInfoHp.h"

namespace {

// The texts a snapshot row keeps, by key; the first is the page's number.
const QStringList kKept{QStringLiteral("番号"),   QStringLiteral("表示名"), QStringLiteral("ファイル名"),
                        QStringLiteral("HP表示"), QStringLiteral("通常"),   QStringLiteral("商談中"),
                        QStringLiteral("成約")};

// The class pattern of a page's stored class choice: 1 通常以外 (7), 2 全て (8), else 通常 (0).
int classPatternOf(int storedIndex) {
    return storedIndex == 1 ? 7 : storedIndex == 2 ? 8 : 0;
}

// A file without the cobClass entry gives the default 0, and a reading error is turned into 0 as
// well, so a damaged file opens with class pattern 0 instead of stopping the double click.
std::int16_t readStoredClassIndex(const QString& path) {
    try {
        const SettingsReader items(path);
        return items.readInteger(QStringLiteral("Items"), QStringLiteral("cobClass"), 0);
    } catch (const std::exception&) {
        return 0;
    }
}

// The grid's file names joined by commas (a file name holds no comma).
QString fileNamesOf(const FlexGrid* g) {
    // Row 0 is the heading, so the names start at row 1; a grid without pages gives an empty
    // string.
    QStringList names;
    for (int row = 1; row < g->Rows(); ++row)
        names << g->TextMatrix(row, g->ColIndex(QStringLiteral("ファイル名")));
    return names.join(u',');
}

} // namespace

// The path belongs to this window as owner. Deleting the old conditions, copying stored ones in
// and handing the file to the search all go through here, so they agree on one file.
QString fInfoHp::SearchItemsFile() {
    return IEstSrch::SearchItemsFileFor(this);
}

// Must run before the search window opens: DBQuery_Search reloads the grid from the database, and
// names or choices not saved yet survive in this copy alone.
void fInfoHp::snapshotSearchPages() {
    m_searchSnapshot.clear();
    // currentKind is clamped because it indexes an array of three grids; -1 becomes 0 and 3
    // becomes 2.
    const FlexGrid* g = VsSearch[std::size_t(std::clamp(currentKind(), 0, 2))];
    for (int row = 1; row < g->Rows(); ++row) {
        QStringList texts;
        for (const QString& key : kKept)
            texts << g->TextMatrix(row, g->ColIndex(key));
        m_searchSnapshot << texts;
    }
}

// Presets the builder for a new page and then opens the search. The sort, class, kind and
// condition set here are what openPageSearch reads back, so they have to be in place before that
// call.
void fInfoHp::pbMakeSearch_Click() {
    snapshotSearchPages();
    // A new page starts with no conditions, the quick-search grids included.
    IEstSrch::DeleteSearchItemsFile(SearchItemsFile());
    m_builder->setSortParts(QStringLiteral("物件番号"));
    m_builder->setOrderParts(QStringLiteral("ASC"));
    m_builder->setClassPattern(0);
    m_builder->setSyubetu(std::clamp(currentKind(), 0, 2));
    m_builder->setWhereParts(QString());
    m_builder->setWhereParts(QStringLiteral(" WHERE HP公開=True AND (公開オプション=0 OR 公開オプション=2)"));
    openPageSearch();
}

// Opens the search for the page under the mouse. With a condition file for its number, the
// conditions come from that file and the row's SQL; without one the page opens with default
// conditions.
void fInfoHp::VsSearch_DblClick(int kind) {
    FlexGrid* g = VsSearch[std::size_t(kind)];
    const int row = g->MouseRow();
    // A double click on the heading (row 0) or outside the rows opens nothing.
    if (row < 1 || row >= g->Rows())
        return;
    snapshotSearchPages();
    // The number is parsed before it names a file.
    bool ok = false;
    const qint64 number = g->TextMatrix(row, g->ColIndex(QStringLiteral("番号"))).trimmed().toLongLong(&ok);
    // An unreadable number puts -1 into the name, as in b-1.ini, but ok is tested before the file
    // is looked for, so that path is not used. Page 12 gives b12.ini.
    const QString stored = AppFolder() + QStringLiteral("system\\find") + StoreContext().SelectNumber() +
                           QStringLiteral("\\b") + QString::number(ok ? number : -1) + QStringLiteral(".ini");
    const int k = std::clamp(currentKind(), 0, 2);
    if (ok && QFile::exists(AppEnv::nativePath(stored))) {
        const int pattern = classPatternOf(readStoredClassIndex(stored));
        // The previous conditions are removed before the stored file is copied to the same path,
        // so nothing of an earlier search mixes in. If the copy then fails, the builder is still
        // untouched and this window stays open.
        IEstSrch::DeleteSearchItemsFile(SearchItemsFile());
        QString why;
        if (!ProcessFiles::copyInto(AppEnv::nativePath(stored), AppEnv::nativePath(SearchItemsFile()),
                                    &why)) {
            MsgBox::show(QStringLiteral("検索条件ファイルをコピーできませんでした。\r\n") + why,
                         MsgBox::vbOKOnly | MsgBox::vbCritical, QStringLiteral("エラー情報"), this);
            return;
        }
        // The file restores the input fields, while the condition and the sort order are taken
        // apart from the SQL text kept in the row.
        const QString sql = g->TextMatrix(row, g->ColIndex(QStringLiteral("SQL")));
        m_builder->setClassPattern(pattern);
        m_builder->setSyubetu(k);
        m_builder->setWhereParts(QString());
        m_builder->setWhereParts(m_builder->Utilities().GetWherePhrase(sql));
        QString columns, order;
        m_builder->Utilities().SplitSortOrder(m_builder->Utilities().GetSortOrderPhrase(sql), columns, order);
        m_builder->setSortParts(columns);
        m_builder->setOrderParts(order);
    } else {
        m_builder->setSortParts(QStringLiteral("物件番号"));
        m_builder->setOrderParts(QStringLiteral("ASC"));
        m_builder->setClassPattern(0);
        m_builder->setSyubetu(k);
        m_builder->setWhereParts(QString());
        m_builder->setWhereParts(QStringLiteral("WHERE HP公開=True AND 公開オプション=0"));
    }
    openPageSearch();
}

// Expects the builder to hold sort, class, kind and condition already. It adds the column list
// from the grid layout and hands builder, layout and file names to the search window.
void fInfoHp::openPageSearch() {
    const int kind = std::clamp(currentKind(), 0, 2);
    // The order is positional: both grids of kinds 0 and 1 come first, and the pair of kind 2
    // stands at the end. Sorting the entries by kind would shift the lists for the receiver.
    const std::array<QString, 6> names{fileNamesOf(VsTokusen[0]), fileNamesOf(VsTokusen[1]),
                                       fileNamesOf(VsSearch[0]),  fileNamesOf(VsSearch[1]),
                                       fileNamesOf(VsTokusen[2]), fileNamesOf(VsSearch[2])};
    const QString layout = m_gridManager->BuildKey(QStringLiteral("B"), kind, QString());
    try {
        m_gridManager->Readfile(layout, QStringLiteral("Bukken"), kind, false, false, QString());
        // Follows Readfile and precedes GetColumns: the layout has to be loaded first, and the
        // sort columns have to be dealt with before the select list is built from it.
        m_gridManager->IncludeHiddenSortColumns(layout, m_builder->IsClassAll(), m_builder->SortParts(),
                                                QString());
        m_builder->setSelectParts(m_gridManager->GetColumns(layout, m_builder->IsClassAll(), true));
        const IEstSrch::Setup setup{.Syubetu = kind,
                                    .SearchFilePath = SearchItemsFile(),
                                    .GridManager = m_gridManager.get(),
                                    .SQLBuilder = m_builder.get(),
                                    .TabVisible = false,
                                    .FileName = names,
                                    .ForcePublish = true};
        IEstSrch::ShowOwnerSearch(setup, this, m_builder->ClassPattern(), 0, 3, false, false, false);
    } catch (const std::exception& e) {
        showError(e, {.title = QStringLiteral("エラー情報"), .parent = this});
        return;
    }
    // Reached when the search has opened without an exception; after an error the settings window
    // stays visible, so the user is not left without a window.
    hide();
}

// Reloads the page grid of the current kind, then lays the snapshot over it. Rows are matched by
// page number, so a page made in the search has no match and keeps its database values.
void fInfoHp::DBQuery_Search(const QString&, bool) {
    const int k = std::clamp(currentKind(), 0, 2);
    FlexGrid* g = VsSearch[std::size_t(k)];
    try {
        ldb::Database db;
        mShellKt::OpenMainDatabase(db);
        LoadSearchPageGrids(db, k);
    } catch (const std::exception& e) {
        showError(e, {.title = QStringLiteral("エラー情報"), .parent = this});
        return;
    }
    // A page listed before keeps the names and choices it showed, saved or not.
    for (const QStringList& kept : std::as_const(m_searchSnapshot)) {
        for (int row = 1; row < g->Rows(); ++row) {
            if (g->TextMatrix(row, g->ColIndex(kKept[0])) != kept[0])
                continue;
            g->setTextMatrix(row, g->ColIndex(kKept[1]), kept[1]);
            g->setTextMatrix(row, g->ColIndex(kKept[2]), kept[2]);
            // Entries 0 to 2 are plain texts; from 3 on they are shown or hidden states, so the
            // text 表示 becomes true and anything else false.
            for (int c = 3; c < kKept.size(); ++c)
                setSearchCell(g, row, kKept[c], kept[c] == u"表示");
            break;
        }
    }
}

void fInfoHp::DBQuery_Change(int) {}
