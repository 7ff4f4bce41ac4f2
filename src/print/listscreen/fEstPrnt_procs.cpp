// fEstPrnt: the property list rebuilt for a kind, the kind colours, the screen's
// settings (CSV output folder, sort per kind) and the marks kept across a re-sort.

#include <QHash>
#include <algorithm>

#include "core/accounts/IStoreContext.h"
#include "core/syslib/SysLib_input.h"
#include "core/config/SettingsFile.h"
#include "core/config/SettingsPaths.h"
#include "platform/controls/VbControl.h"
#include "platform/ini/IniFile.h"
#include "print/listscreen/fEstPrnt.h"
#include "property/search/cSQLEstBuilder.h"
#include "ui/grid/FlexGrid.h"
#include "ui/grid/cGridManager.h"

namespace {

// Rebuilds the property list for a kind and looks after the settings that shape it.
// ReadListSettings fills SortSettings, which RefreshBukkenList feeds to the query builder and
// WriteListSettings puts back in the configuration file, so the settings must be read before the
// first rebuild. Marks survive a refill through CheckedBukkenNos: RememberCheckedRows collects the
// numbers while the old rows are still in the grid, and RestoreCheckedRows finds them again in the
// new ones.
const QString kCheck = QStringLiteral("選択");
const QString kDefaultSort = QStringLiteral("沿線番号,駅番号,賃料,バス,徒歩,物件番号");

} // namespace

void fEstPrnt::RefreshBukkenList(int kind, bool reset) {
    if (reset) {
        m_builder->setWhereParts(QString());
        m_builder->setClassPattern(0);
    } else {
        // Without a reset the last search stays in force, so the list is reloaded under the same
        // conditions.
        m_builder->setWhereParts(LastWhereParts);
        m_builder->setClassPattern(LastClassPattern);
    }
    m_builder->setSyubetu(kind);
    const QString key = m_gridManager->BuildKey(QStringLiteral("B"), kind, QString());
    m_gridManager->Readfile(key, QStringLiteral("Bukken"), kind, false, false);
    // The clamp only picks the sort entry: kind -1 uses entry 0 and kind 5 uses entry 3, while the
    // builder and the key still get the kind as passed.
    const SortSetting& s = SortSettings[std::size_t(std::clamp(kind, 0, 3))];
    m_builder->setSortParts(s.Items);
    m_builder->setOrderParts(s.Mode);
    // Runs before GetColumns on the same key, so that sort columns hidden in the list can still be
    // part of the selection.
    m_gridManager->IncludeHiddenSortColumns(key, m_builder->IsClassAll(), m_builder->SortParts());
    m_builder->setSelectParts(m_gridManager->GetColumns(key, m_builder->IsClassAll(), true));
    // The sort goes to DBQuery_Search as separate arguments, so the built statement first passes
    // through RemoveSortOrder.
    const QString sql = m_builder->Utilities().RemoveSortOrder(m_builder->Build(true, false, QString()));
    DBQuery_Search(sql, m_builder->SortParts(), m_builder->OrderParts(), 0, true, false);
}

void fEstPrnt::SetKindListColor(int kind) {
    static const int colours[][3] = {{192, 255, 192}, {255, 224, 192}, {192, 192, 255}, {255, 255, 192}};
    // A kind outside 0 to 2, negative ones included, gets the fourth colour.
    const int* c = colours[kind >= 0 && kind < 3 ? kind : 3];
    m_grid->setBackColorAlternate(int(VbControl::bgr(c[0], c[1], c[2])));
}

void fEstPrnt::ReadListSettings() {
    const QString n = StoreContext().SelectNumber();
    CsvOutFolder = SettingsFile(SettingsPaths::sysDatFile(n)).readText(QStringLiteral("CsvOutPutFolder"), QStringLiteral("CsvOutFld"));
    const SettingsFile cfg(SettingsPaths::sysCfgFile(n));
    for (int k = 0; k < 4; ++k) {
        const QString key = m_gridManager->BuildKey(QStringLiteral("B"), k, QString());
        m_gridManager->Readfile(key, QStringLiteral("Bukken"), k, true, false);
        SortSetting& s = SortSettings[std::size_t(k)];
        s.Items = m_gridManager->CheckFixSortParts(
            key, k, cfg.readText(QStringLiteral("Option"), QStringLiteral("EstPrintSortItem") + QString::number(k), kDefaultSort));
        // Only a direction reaches the builder and the search window, whatever the file holds.
        s.Mode = SysLib::SortDirection(
            cfg.readText(QStringLiteral("Option"), QStringLiteral("EstPrintSortMode") + QString::number(k), QStringLiteral("ASC")));
        // The default given to readText covers a missing entry; this one covers a sort that is
        // empty after the check.
        if (s.Items.isEmpty())
            s.Items = kDefaultSort;
    }
}

void fEstPrnt::WriteListSettings() {
    const SettingsFile cfg(SettingsPaths::sysCfgFile(StoreContext().SelectNumber()));
    // The items and modes of the four kinds are queued and applied in one go, and the result is
    // checked once for all of them.
    PendingIniWrites keys;
    for (int k = 0; k < 4; ++k) {
        cfg.queue(keys, QStringLiteral("Option"), QStringLiteral("EstPrintSortItem") + QString::number(k),
                  SortSettings[std::size_t(k)].Items);
        cfg.queue(keys, QStringLiteral("Option"), QStringLiteral("EstPrintSortMode") + QString::number(k),
                  SortSettings[std::size_t(k)].Mode);
    }
    IniFile::requireWritten(keys.apply(), QStringLiteral("fEstPrnt.WriteListSettings"));
}

void fEstPrnt::RememberCheckedRows() {
    CheckedBukkenNos.clear();
    const int c = m_grid->ColIndex(kCheck);
    const int number = m_grid->ColIndex(QStringLiteral("物件番号"));
    // Row 0 holds the headings. If either column is missing the loop never starts, and the list
    // stays empty after the clear above.
    for (int r = 1; c > 0 && number > 0 && r < m_grid->Rows(); ++r)
        if (m_grid->TextMatrix(r, c) == QStringLiteral("■"))
            CheckedBukkenNos << qint32(m_grid->TextMatrix(r, number).toLongLong());
}

void fEstPrnt::RestoreCheckedRows() {
    const int c = m_grid->ColIndex(kCheck);
    const int number = m_grid->ColIndex(QStringLiteral("物件番号"));
    if (c <= 0)
        return;
    // Painting is held while marks change. At the end a grid that was already held at 0 stays
    // held, and any other value becomes 2.
    const int redraw = m_grid->Redraw();
    m_grid->setRedraw(0);
    writeMarks(QStringLiteral("□"));
    if (!CheckedBukkenNos.isEmpty() && number > 0) {
        // The first row of each number, found through one pass over the list.
        QHash<qint32, int> rowOf;
        // Walking upwards lets a later insert overwrite an earlier one: for a number in rows 8 and
        // 3, row 8 goes in first and row 3 replaces it, so row 3 gets the mark.
        for (int r = m_grid->Rows() - 1; r >= 1; --r)
            rowOf.insert(qint32(m_grid->TextMatrix(r, number).toLongLong()), r);
        for (qint32 no : CheckedBukkenNos)
            if (const auto it = rowOf.constFind(no); it != rowOf.cend())
                m_grid->setTextMatrix(*it, c, QStringLiteral("■"));
    }
    m_grid->setRedraw(redraw == 0 ? 0 : 2);
    ShowCheckedCount();
}

QString fEstPrnt::AgentColumnName(const QString& column) {
    static const QHash<QString, QString> captions = {
        {QStringLiteral("業者マスタ.業者名"), QStringLiteral("元付業者名")},
        {QStringLiteral("業者マスタ.業者Tel"), QStringLiteral("元付業者Tel")},
        {QStringLiteral("業者マスタ.業者Fax"), QStringLiteral("元付業者Fax")},
        {QStringLiteral("業者マスタ.業者Email"), QStringLiteral("元付業者Email")},
        {QStringLiteral("客付業者マスタ.業者名"), QStringLiteral("客付業者名")},
        {QStringLiteral("客付業者マスタ.業者Tel"), QStringLiteral("客付業者Tel")},
        {QStringLiteral("客付業者マスタ.業者Fax"), QStringLiteral("客付業者Fax")},
        {QStringLiteral("客付業者マスタ.業者Email"), QStringLiteral("客付業者Email")},
    };
    // A column without an entry keeps its own name, so callers can pass any column through.
    return captions.value(column, column);
}
