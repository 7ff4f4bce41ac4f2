#include "core/config/KtFile.h"

#include "core/config/DrawSetting.h"
#include "platform/text/VbString.h"

#include "core/config/ConfigSetting.h"
#include "ui/Twips.h"
#include "core/config/ListSortSetting.h"
#include "core/config/MapSetting.h"
#include "core/config/SettingsFile.h"
#include "core/config/SettingsPaths.h"
#include "core/config/WindowPlacement.h"
#include "platform/ini/IniFile.h"
#include "platform/ini/cPrivateProfile.h"
#include "platform/os/AppEnv.h"
#include "platform/vb/VbConvert.h"

#include <QFile>
#include <QHash>

namespace KtFile {

namespace {

const QString kWindow = QStringLiteral("WINDOW");
const char* const kFields[5] = {"Left", "Top", "Width", "Height", "State"};

QString windowKey(int entry, int field) {
    return QStringLiteral("Wind") + QString::number(entry) + u'-' + QLatin1String(kFields[field]);
}

std::int32_t& fieldOf(WindowPlacement& p, int field) {
    switch (field) {
    case 0: return p.Left;
    case 1: return p.Top;
    case 2: return p.Width;
    case 3: return p.Height;
    default: return p.State;
    }
}

std::int32_t toLong(const QString& text, std::int32_t def) {
    try {
        return VbConvert::CLng(QVariant(text));
    } catch (const VbError&) {
        return def;
    }
}

} // namespace

void ReadWindowStates(const QString& filePath) {
    const SettingsFile file(filePath);
    const std::int32_t defaults[5] = {0, 0, TwipsPerPixel * 500, TwipsPerPixel * 350, 0};
    for (int i = 0; i < kWindowStateCount; ++i) {
        for (int f = 0; f < 5; ++f) {
            const QString text = file.readText(kWindow, windowKey(i, f), QString::number(defaults[f])).trimmed();
            fieldOf(WindowStateTable[i], f) = toLong(text, defaults[f]);
        }
    }
}

void WriteWindowStates(const QString& filePath) {
    const QString native = AppEnv::nativePath(filePath);
    // The 355 keys go in with one write of the section; lines of other keys stay.
    QHash<QString, QString> values;
    QStringList order;
    for (int i = 0; i < kWindowStateCount; ++i) {
        for (int f = 0; f < 5; ++f) {
            const QString key = windowKey(i, f);
            values.insert(key.toLower(), key + u'=' + QString::number(fieldOf(WindowStateTable[i], f)));
            order << key.toLower();
        }
    }
    QStringList lines;
    for (const QString& line : IniFile::sectionLines(native, kWindow)) {
        const qsizetype eq = line.indexOf(u'=');
        const QString key = (eq < 0 ? line : line.left(eq)).trimmed().toLower();
        const auto it = values.find(key);
        if (it == values.end()) {
            lines << line;
        } else if (!it->isEmpty()) {
            lines << *it;
            it->clear();  // a duplicate line of the same key is dropped
        }
    }
    for (const QString& key : order) {
        const QString& line = values[key];
        if (!line.isEmpty())
            lines << line;
    }
    IniFile::writeSection(native, kWindow, lines);
    IniFile::writeString(native, u"INFORMATION", u"Version", QStringLiteral("V6"));
}

QString SeedUserWindowFile() {
    const QString user = SettingsPaths::userFile(QStringLiteral("WinDat.ini"));
    const QString userNative = AppEnv::nativePath(user);
    const QString common = AppEnv::nativePath(SettingsPaths::systemFile(QStringLiteral("WinDat.ini")));
    if (!QFile::exists(userNative) && QFile::exists(common)) {
        QFile::copy(common, userNative);
        IniFile::forget(userNative);
    }
    return user;
}

void ReadWindowUnit(const QString& filePath) {
    const SettingsFile file(filePath);
    ConfigSetting.WinX = file.readInteger(QStringLiteral("Window"), QStringLiteral("WinX"), 0);
    ConfigSetting.WinY = file.readInteger(QStringLiteral("Window"), QStringLiteral("WinY"), 0);
    ConfigSetting.ExciseTax = file.readText(QStringLiteral("Unit"), QStringLiteral("ExciseTax"), QStringLiteral("1.08"));
    ConfigSetting.Brokerage = file.readInteger(QStringLiteral("Unit"), QStringLiteral("Brokerage"), 100);
}

void WriteWindowPos(const QString& filePath) {
    const SettingsFile file(filePath);
    file.writeNumber(QStringLiteral("Window"), QStringLiteral("WinX"), ConfigSetting.WinX);
    file.writeNumber(QStringLiteral("Window"), QStringLiteral("WinY"), ConfigSetting.WinY);
}

int ReadMaxLocks(const QString& filePath) {
    return SettingsFile(filePath).readLong(QStringLiteral("Environ"), QStringLiteral("MaxLocks"), 0);
}

void ReadDrawSettings(const QString& filePath) {
    const SettingsFile file(filePath);
    const QString color = QStringLiteral("COLOR");
    const auto read = [&](const QString& key) { return VbString::Trim(file.readText(color, key, QString(), 255)); };
    DrawSettingType d;
    d.Company = read(QStringLiteral("Company"));
    d.DrawTitle = read(QStringLiteral("DrawTitle"));
    d.DrawItem = read(QStringLiteral("DrawItem"));
    d.DrawContents = read(QStringLiteral("DrawContents"));
    d.ItemLeft = read(QStringLiteral("ItemLeft"));
    d.ItemRight = read(QStringLiteral("ItemRight"));
    d.PriceLeft = read(QStringLiteral("PriceLeft"));
    d.PriceRight = read(QStringLiteral("PriceRight"));
    d.BackLeft = read(QStringLiteral("BackLeft"));
    d.BackRight = read(QStringLiteral("BackRight"));
    for (int i = 0; i < 4; ++i) {
        d.Title4[std::size_t(i)] = read(QStringLiteral("Title4_") + QString::number(i + 1));
        d.Detail4[std::size_t(i)] = read(QStringLiteral("Detail4_") + QString::number(i + 1));
    }
    for (int i = 0; i < 9; ++i) {
        d.Title[std::size_t(i)] = read(QStringLiteral("Title") + QString::number(i + 1));
        d.Detail[std::size_t(i)] = read(QStringLiteral("Detail") + QString::number(i + 1));
    }
    DrawSetting = d;
}

void ReadMapSettings(const QString& filePath) {
    const SettingsFile file(filePath);
    constexpr int kTextCapacity = cPrivateProfile::kStringLimit + 1;
    const QString map = QStringLiteral("MAP");
    MapSetting.Region = file.readInteger(map, QStringLiteral("地域"), 0);
    MapSetting.Area = file.readText(map, QStringLiteral("エリア"), QString(), kTextCapacity);
    MapSetting.Scale = file.readLong(map, QStringLiteral("スケール"), 0);
    MapSetting.Color = file.readLong(map, QStringLiteral("色"), 0);
    MapSetting.Latitude = file.readLong(map, QStringLiteral("緯度"), 0);
    MapSetting.Longitude = file.readLong(map, QStringLiteral("経度"), 0);
    const QString w2 = QStringLiteral("MAP_W2");
    MapSetting.MapPath = file.readText(w2, QStringLiteral("MapPath"), QString(), kTextCapacity);
    MapSetting.GeoAddress = file.readText(w2, QStringLiteral("GeoAddress"), QString(), kTextCapacity);
    MapSetting.GeoPinpoint = file.readText(w2, QStringLiteral("GeoPinpoint"), QString(), kTextCapacity);
    MapSetting.GeoNormalize = file.readText(w2, QStringLiteral("GeoNormalize"), QString(), kTextCapacity);
    MapSetting.MapCachPath = file.readText(w2, QStringLiteral("MapCachPath"), QString(), kTextCapacity);
    MapSetting.MapCashSize = file.readLong(w2, QStringLiteral("MapCashSize"), 0);
}

void WriteMapSettings(const QString& filePath) {
    cPrivateProfile ini;
    ini.setFileName(filePath);
    const auto put = [&](const QString& key, const QString& value) {
        ini.setKeyName(key);
        ini.SetString(value);
    };
    ini.setSectionName(QStringLiteral("MAP"));
    put(QStringLiteral("地域"), QString::number(MapSetting.Region));
    put(QStringLiteral("エリア"), MapSetting.Area);
    put(QStringLiteral("スケール"), QString::number(MapSetting.Scale));
    put(QStringLiteral("色"), QString::number(MapSetting.Color));
    put(QStringLiteral("緯度"), QString::number(MapSetting.Latitude));
    put(QStringLiteral("経度"), QString::number(MapSetting.Longitude));
    ini.setSectionName(QStringLiteral("MAP_W2"));
    put(QStringLiteral("MapPath"), MapSetting.MapPath);
    put(QStringLiteral("GeoAddress"), MapSetting.GeoAddress);
    put(QStringLiteral("GeoPinpoint"), MapSetting.GeoPinpoint);
    put(QStringLiteral("GeoNormalize"), MapSetting.GeoNormalize);
    put(QStringLiteral("MapCachPath"), MapSetting.MapCachPath);
    put(QStringLiteral("MapCashSize"), QString::number(MapSetting.MapCashSize));
}

MapWindowSetting ReadMapWindowSettings(const QString& filePath, const QString& section, bool panelKeys) {
    MapWindowSetting v;
    if (section == u"MAP_W2")
        v.MemoryCacheSize = 10240;
    cPrivateProfile ini;
    ini.setFileName(filePath);
    ini.setSectionName(section);
    const auto number = [&](const char16_t* key, std::int32_t& field) {
        ini.setKeyName(QString::fromUtf16(key));
        ini.setDefault(field);
        field = ini.GetInteger();
    };
    const auto text = [&](const char16_t* key, QString& field) {
        ini.setKeyName(QString::fromUtf16(key));
        ini.setDefault(field);
        field = ini.GetString();
    };
    number(u"Latitude", v.Latitude);
    number(u"Longitude", v.Longitude);
    text(u"Layer", v.Layer);
    text(u"Palette", v.Palette);
    text(u"Magnify", v.Magnify);
    number(u"Centermark", v.Centermark);
    number(u"BookmarkAlign", v.BookmarkAlign);
    number(u"GooglemapAlign", v.GooglemapAlign);
    number(u"LocalinfoAlign", v.LocalinfoAlign);
    number(u"MeasureAlign", v.MeasureAlign);
    if (panelKeys) {
        number(u"GooglemapPanel", v.GooglemapPanel);
        number(u"LocalinfoPanelWith", v.LocalinfoPanelWith);
        number(u"LocalinfoPanelOnly", v.LocalinfoPanelOnly);
    }
    number(u"NotPinpoint", v.NotPinpoint);
    number(u"BookmarkIcon", v.BookmarkIcon);
    number(u"GooglemapIcon", v.GooglemapIcon);
    number(u"LocalinfoIcon", v.LocalinfoIcon);
    if (section == u"MAP_SV")
        text(u"ReservedLayer", v.ReservedLayer);
    number(u"MemoryCacheSize", v.MemoryCacheSize);
    return v;
}

void WriteMapWindowSettings(const QString& filePath, const QString& section, const MapWindowSetting& v,
                            bool panelKeys, int mode) {
    cPrivateProfile ini;
    ini.setFileName(filePath);
    ini.setSectionName(section);
    const auto put = [&](const char16_t* key, const QString& value) {
        ini.setKeyName(QString::fromUtf16(key));
        ini.SetString(value);
    };
    const auto num = [&](const char16_t* key, std::int32_t value) { put(key, QString::number(value)); };
    if (v.Latitude > 0)
        num(u"Latitude", v.Latitude);
    if (v.Longitude > 0)
        num(u"Longitude", v.Longitude);
    put(u"Layer", v.Layer);
    put(u"Palette", v.Palette);
    put(u"Magnify", v.Magnify);
    num(u"Centermark", v.Centermark != 0 ? 1 : 0);
    num(u"BookmarkAlign", v.BookmarkAlign);
    num(u"GooglemapAlign", v.GooglemapAlign);
    num(u"LocalinfoAlign", v.LocalinfoAlign);
    num(u"MeasureAlign", v.MeasureAlign);
    if (panelKeys) {
        if (mode == 0) {
            num(u"GooglemapPanel", v.GooglemapPanel);
            num(u"LocalinfoPanelWith", v.LocalinfoPanelWith);
        } else {
            num(u"LocalinfoPanelOnly", v.LocalinfoPanelOnly);
        }
    }
    num(u"NotPinpoint", v.NotPinpoint);
    num(u"BookmarkIcon", v.BookmarkIcon != 0 ? 1 : 0);
    num(u"GooglemapIcon", v.GooglemapIcon != 0 ? 1 : 0);
    num(u"LocalinfoIcon", v.LocalinfoIcon != 0 ? 1 : 0);
    num(u"MemoryCacheSize", v.MemoryCacheSize);
    if (section == u"MAP_SV")
        put(u"ReservedLayer", v.ReservedLayer);
}

void WriteMastSort() {
    const SettingsFile file(SettingsPaths::sysCfgFile());
    PendingIniWrites keys;
    for (int i = 0; i < 4; ++i) {
        file.queue(keys, QStringLiteral("Option"), QStringLiteral("MastSortItem") + QString::number(i), MastSort[i].SortItem);
        file.queue(keys, QStringLiteral("Option"), QStringLiteral("MastSortMode") + QString::number(i), MastSort[i].SortMode);
    }
    keys.apply();
}

} // namespace KtFile
