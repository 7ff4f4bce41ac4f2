// The column layouts of the matching windows' lists, keyed by column key.
#include <QList>
#include <optional>
#include <utility>

#include "platform/ini/IniFile.h"
#include "platform/ini/SettingsReader.h"
#include "platform/os/AppEnv.h"
#include "ui/grid/FlexGrid.h"
#include "ui/grid/mVSFlex.h"

namespace mVSFlex {

namespace {
using Keys = QList<std::pair<QString, std::optional<QString>>>;
} // namespace

// An empty flag means there is nothing to save. Clearing it at the end makes further calls return
// at once until something sets it again.
void SaveColPositionMatch(const QString& section, const FlexGrid& grid, const QString& listCode, QString& flag) {
    if (flag.isEmpty())
        return;
    Keys positions, widths;
    for (int i = 1; i < grid.Cols(); ++i) {
        const QString key = grid.ColKey(i);
        const int p = grid.ColIndex(key);
        // Column 0 is the fixed column, so a key found there, or not found at all, is not stored.
        if (key.isEmpty() || p <= 0)
            continue;
        positions.append({key, QString::number(p)});
        widths.append({key, QString::number(grid.ColWidth(p))});
    }
    // These two names share the section with the column keys, so neither can serve as a column
    // key.
    positions.append({QStringLiteral("RowHeight"), QString::number(grid.RowHeight(0))});
    positions.append({QStringLiteral("FrozenCol"), QString::number(grid.FrozenCols())});
    const QString file = AppEnv::nativePath(mVSFlex::ColumnLayoutFile(listCode));
    IniFile::writeKeys(file, section, positions);
    IniFile::writeKeys(file, section + QStringLiteral("Width"), widths);
    // Reached only when both writes return, so an exception from them leaves the flag set for
    // another try.
    flag.clear();
}

void ReadColPositionMatch(const QString& section, FlexGrid& grid, const QString& listCode) {
    const SettingsReader file(mVSFlex::ColumnLayoutFile(listCode));
    grid.setFrozenCols(file.readLong(section, QStringLiteral("FrozenCol"), 0));
    struct Note { QString key; int width = 1000; int align = 9; };
    const int last = grid.Cols() - 1;
    // Indexed by target position; slot 0 stays empty. All notes are gathered before the first
    // move, because moving columns would change what ColKey(i) returns.
    QList<std::optional<Note>> notes(last + 1);
    for (int i = 0; i <= last; ++i) {
        const QString key = grid.ColKey(i);
        if (key.isEmpty())
            continue;
        const int p = file.readLong(section, key, 0);
        if (p < 1 || p > last || grid.ColIndex(key) < 0)
            continue;
        Note n;
        n.key = key;
        n.width = file.readLong(section + QStringLiteral("Width"), key, 1000);
        // A column saved with width 0 comes back 1000 wide, not hidden.
        if (n.width == 0)
            n.width = 1000;
        // SaveColPositionMatch writes no Align keys, so 9 applies unless something else stored
        // one.
        n.align = file.readLong(section, key + QStringLiteral("Align"), 9);
        notes[p] = n;  // a later column with the same position wins
    }
    grid.setRowHeightMin(300);
    mVSFlex::SetAllRowHeights(grid, file.readLong(section, QStringLiteral("RowHeight"), 300));
    grid.setColWidth(0, 405);
    for (int p = 1; p <= last; ++p) {
        if (!notes[p])
            continue;
        // Looked up afresh, since earlier moves shift columns: with A, B, C and C stored at 1,
        // moving C puts A at 2.
        const int at = grid.ColIndex(notes[p]->key);
        if (at < 1)
            continue;
        grid.setColPosition(at, p);
        grid.setColWidth(p, notes[p]->width);
        if (grid.Rows() > 1) {
            grid.setColAlignment(p, notes[p]->align);
            grid.setFixedAlignment(p, notes[p]->align);
        }
    }
}

} // namespace mVSFlex
