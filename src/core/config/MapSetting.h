#pragma once
// The user's map settings: sections MAP and MAP_W2 of <user>SysEnv.ini, read at
// start-up (KtFile::ReadMapSettings). Area is the map product code ("PROATLASSV",
// "PROATLASW", "MAPPLE"); the other fields are carried from file to file.

#include <QString>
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

inline MapSettingType MapSetting;
