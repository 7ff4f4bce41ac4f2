#pragma once
// The registry of this installation: keys and values in the settings file
// system\registry.ini. A key is a section named by its full path, root first
// ("HKEY_LOCAL_MACHINE\SOFTWARE\Maker\Program"); a value is a key of that
// section, the key's default value is named "@". Four-byte numbers are stored
// as "dword:" and eight hex digits.
//
// A key exists when its section exists or when a deeper key below it does.

#include <QString>
#include <QStringList>

#include <optional>

namespace RegistryStore {

enum Root : quint32 {
    HKEY_CLASSES_ROOT = 0x80000000u,
    HKEY_CURRENT_USER = 0x80000001u,
    HKEY_LOCAL_MACHINE = 0x80000002u,
    HKEY_USERS = 0x80000003u,
};

// Result codes as the registry gives them.
enum Result : qint32 { Ok = 0, FileNotFound = 2, AccessDenied = 5, InvalidHandle = 6 };

// The settings file's system path text (AppFolder + "system\registry.ini").
QString fileName();

// The section of a key; empty for an unknown root.
QString sectionName(quint32 root, const QString& subKey);

bool keyExists(quint32 root, const QString& subKey);

// The stored text of a value; nothing when the key or the value is missing.
std::optional<QString> readValue(quint32 root, const QString& subKey, const QString& valueName);

// Writes a value into an existing key.
Result writeValue(quint32 root, const QString& subKey, const QString& valueName, const QString& text);

// Creates a key (and so every level above it).
Result createKey(quint32 root, const QString& subKey);

// The names of the direct sub-keys, in file order; empty when there are none.
QStringList subKeys(quint32 root, const QString& subKey);

// "dword:0000000c" for 12, and back (nothing for any other text).
QString dwordText(quint32 value);
std::optional<quint32> parseDword(const QString& text);

} // namespace RegistryStore
