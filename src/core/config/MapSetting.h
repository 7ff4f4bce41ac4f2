#pragma once
// The user's map settings: sections MAP and MAP_W2 of <user>SysEnv.ini, read at
// start-up (KtFile::ReadMapSettings). Area is the map type's code ("PROATLASSV",
// "PROATLASW2/3", "MAPPLE", the drawn map "PLAINMAP"); the other fields are carried from file to file. The map
// window keeps its own state per product in MAP_SV (ProAtlas SV) and MAP_W2 (W2 and
// W3) of the same file (KtFile::ReadMapWindowSettings / WriteMapWindowSettings).

#include <QString>
#include <initializer_list>
#include <cstdint>

struct MapSettingType {
    std::int16_t Region = 0;     // [MAP] 地域
    QString Area;                // [MAP] エリア
    std::int32_t Color = 0;      // [MAP] 色
    std::int32_t Scale = 0;      // [MAP] スケール
    std::int32_t Latitude = 0;   // [MAP] 緯度
    std::int32_t Longitude = 0;  // [MAP] 経度
    QString MapPath;             // [MAP_W2] ...
    QString GeoAddress;
    QString GeoPinpoint;
    QString GeoNormalize;
    QString MapCachPath;
    std::int32_t MapCashSize = 0;
};

// The map window's keys of one product section. Positions are milli-arc-seconds
// (WGS84); alignments 1 above, 2 below, 3 left, 4 right; flags 0 / 1.
struct MapWindowSetting {
    std::int32_t Latitude = 0;
    std::int32_t Longitude = 0;
    QString Layer;
    QString Palette;
    QString Magnify = QStringLiteral("0.0");
    std::int32_t Centermark = 0;
    std::int32_t BookmarkAlign = 4;
    std::int32_t GooglemapAlign = 4;
    std::int32_t LocalinfoAlign = 4;
    std::int32_t MeasureAlign = 4;
    // The side panels open at the last closing (kept only while the website uses the
    // map service): the map-service panel (mode 0), the local information with it
    // (mode 0) or alone (mode 1).
    std::int32_t GooglemapPanel = 0;
    std::int32_t LocalinfoPanelWith = 0;
    std::int32_t LocalinfoPanelOnly = 0;
    std::int32_t NotPinpoint = 0;
    std::int32_t BookmarkIcon = 1;
    std::int32_t GooglemapIcon = 1;
    std::int32_t LocalinfoIcon = 1;
    QString ReservedLayer;  // MAP_SV only
    std::int32_t MemoryCacheSize = 0;
};

inline MapSettingType MapSetting;

// The map types the website's map pages and the map window's map service go with: the
// map products and the program's own drawn map ("PLAINMAP"), tested as texts within the
// code.
inline bool MapTypeWithMapService(const QString& code, Qt::CaseSensitivity cs = Qt::CaseSensitive) {
    for (const char* type : {"PROATLASSV", "PROATLASW", "MAPPLE", "PLAINMAP"})
        if (code.contains(QLatin1String(type), cs))
            return true;
    return false;
}
