#pragma once
// The map types the map panels can use: the three outside products (SV, W3, W2) and,
// last, the program's own drawn map (PLAINMAP: the plain background with the grid,
// the scale bar and the marks, no map data), whether each is installed, and the
// products' data paths. A product is installed when the settings file its registry
// key names ("inifile" under HKEY_LOCAL_MACHINE, read from the installation's registry
// file, never written here) exists; the drawn map always is and has no paths. Paths
// found in the settings are data paths: they are read, never run.

#include <QString>
#include <QVariant>

#include <memory>

#include "map/cPAtlasMapItem.h"
#include "ui/grid/KeyedList.h"

class cPAtlasMapsRegister {
public:
    using Item_t = std::shared_ptr<cPAtlasMapItem>;

    static QString REG_PROATLAS_W2() { return QStringLiteral("PROATLASW2"); }
    static QString REG_PROATLAS_W3() { return QStringLiteral("PROATLASW3"); }
    static QString REG_PROATLAS_SV() { return QStringLiteral("PROATLASSV"); }
    static QString REG_PLAIN_MAP() { return QStringLiteral("PLAINMAP"); }

    // Reads the registry and the products' settings files once.
    cPAtlasMapsRegister();

    // Asks the registry and the file system again on every call.
    static bool IsInstall(const QString& code);
    std::int32_t Count() const { return m_items.count(); }
    // By product code or 1-based position; VbError 5 when not there.
    Item_t Item(const QVariant& codeOrPosition) const;

    auto begin() const { return m_items.begin(); }
    auto end() const { return m_items.end(); }

    // The path of the product's settings file as the registry names it ("" when none).
    static QString settingsFileOf(const QString& code);

private:
    void add(const QString& code, const QString& title, bool readPaths);

    KeyedList<cPAtlasMapItem> m_items;
};
