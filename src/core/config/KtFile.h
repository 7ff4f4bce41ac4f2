#pragma once
// Reads and writes of single settings files into the settings records: window
// placements (WindowStateTable), the main menu position and units of SysDat<n>.ini
// (ConfigSetting), the map settings (MapSetting), the drawing settings of SysInf.ini
// (DrawSetting) and the property list sorts
// (MastSort). File paths are system path texts (AppFolder() + "system\...").

#include <QString>

#include "core/config/MapSetting.h"

namespace KtFile {

// WINDOW Wind<i>-Left/-Top/-Width/-Height/-State for i = 0..70 into WindowStateTable.
// Missing keys: 0, and TwipsPerPixel x 500 / x 350 for Width / Height. A value that
// is not a number (or does not fit 32 bits) also takes its default.
void ReadWindowStates(const QString& filePath);
// Writes all 355 WINDOW keys and [INFORMATION] Version = "V6". Other keys of the file
// stay as they are.
void WriteWindowStates(const QString& filePath);

// When the user's own WinDat.ini is missing and system\WinDat.ini exists, copies the
// common file to the user's file. Returns the user's file (system path text).
QString SeedUserWindowFile();

// [Window] WinX, WinY and [Unit] ExciseTax, Brokerage into ConfigSetting.
void ReadWindowUnit(const QString& filePath);
// [Window] WinX, WinY from ConfigSetting.
void WriteWindowPos(const QString& filePath);
// [Environ] MaxLocks, 0 when missing.
int ReadMaxLocks(const QString& filePath);

// [COLOR] Company, DrawTitle, DrawItem, DrawContents, the flyer colours ItemLeft ..
// BackRight, Title4_1..4, Detail4_1..4, Title1..9 and Detail1..9 into DrawSetting, each
// trimmed (a 255-character buffer; missing keys give empty texts).
void ReadDrawSettings(const QString& filePath);

// Sections MAP and MAP_W2 into MapSetting / from MapSetting (all twelve keys).
void ReadMapSettings(const QString& filePath);
void WriteMapSettings(const QString& filePath);
// The map window's keys of a product section ("MAP_SV", "MAP_W2"). Missing keys give
// the defaults of MapWindowSetting (MemoryCacheSize 10240 in MAP_W2); ReservedLayer
// belongs to MAP_SV. The panel keys are read and written only with panelKeys (the
// website uses the map service); mode 0 writes GooglemapPanel and LocalinfoPanelWith,
// mode 1 LocalinfoPanelOnly. Latitude and Longitude are written only when above 0.
MapWindowSetting ReadMapWindowSettings(const QString& filePath, const QString& section, bool panelKeys);
void WriteMapWindowSettings(const QString& filePath, const QString& section, const MapWindowSetting& values,
                            bool panelKeys, int mode);

// [Option] MastSortItem<i> / MastSortMode<i> (i = 0..3) of the selected data set's
// SysCfg<n>.ini from MastSort.
void WriteMastSort();

} // namespace KtFile
