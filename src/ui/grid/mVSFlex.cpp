#include "ui/grid/mVSFlex.h"

#include "platform/ini/cPrivateProfile.h"
#include "platform/os/AppEnv.h"
#include "ui/grid/FlexGrid.h"

namespace mVSFlex {

namespace {
void write(const QString& file, const QString& section, const QString& key, const QString& value) {
    cPrivateProfile ini;
    ini.setFileName(file);
    ini.setSectionName(section);
    ini.setKeyName(key);
    ini.SetString(value);
}
} // namespace

QString ColumnLayoutFile(const QString& letter) {
    return AppFolder() + QStringLiteral("system\\") + WindowsUserName() + QStringLiteral("SysCol") + letter
           + QStringLiteral(".ini");
}

void SaveColumnLayout(const QString& section, const FlexGrid& grid, const QString& letter, bool selection) {
    const QString file = ColumnLayoutFile(letter);
    for (int c = 1; c < grid.Cols(); ++c) {
        const QString caption = grid.TextMatrix(0, c);
        write(file, section, caption, QString::number(grid.ColIndex(grid.ColKey(c))));
        write(file, section + QStringLiteral("Width"), caption, QString::number(grid.ColWidth(c)));
    }
    if (grid.Rows() > 1)
        write(file, section, QStringLiteral("RowHeight"), QString::number(grid.RowHeight(1)));
    write(file, section, QStringLiteral("FrozenCol"), QString::number(grid.FrozenCols() - (selection ? 1 : 0)));
}

void SaveGridLayout(const QString& section, const FlexGrid& grid, const QString& letter, bool selection) {
    const QString file = ColumnLayoutFile(letter);
    if (grid.Rows() > 1)
        write(file, section, QStringLiteral("RowHeight"), QString::number(grid.RowHeight(1)));
    write(file, section, QStringLiteral("FrozenCol"), QString::number(grid.FrozenCols() - (selection ? 1 : 0)));
    for (int c = 1; c < grid.Cols(); ++c) {
        const QString caption = grid.TextMatrix(0, c);
        write(file, section, caption, QString::number(c));
        write(file, section + QStringLiteral("Width"), caption, QString::number(grid.ColWidth(c)));
    }
}

} // namespace mVSFlex
