#pragma once
// Typed reads of one settings file: the one settings reader of the program.
//
// Texts are read into a buffer of a fixed capacity (the value, or the default, cut to
// capacity - 1 CP932 bytes, never splitting a character); integers are the number the
// value begins with, held in a 16-bit or a 32-bit field; other conversions (VB's CInt,
// Val, CDbl of the text) go through readConverted. A value that does not fit its field
// or does not convert throws SettingsKeyError (VbError 6 overflow, 13 type mismatch),
// which names the file, the section and the key. Reads go through IniFile (profile
// rules, parsed-file cache); a missing file, section or key gives the default.
//
// core/config/SettingsFile builds on this class and adds writes and the error box;
// code below core (ui, platform) reads through SettingsReader itself.

#include "platform/vb/VbError.h"

#include <QString>
#include <cstdint>

// A run-time error met while reading one key of a settings file.
class SettingsKeyError : public VbError {
public:
    SettingsKeyError(int number, const QString& file, const QString& section, const QString& key);
    const QString& file() const { return m_file; }
    const QString& section() const { return m_section; }
    const QString& key() const { return m_key; }

private:
    QString m_file;
    QString m_section;
    QString m_key;
};

class SettingsReader {
public:
    // What readText gives back of a text key: kTextBytes with the default capacity,
    // kLongTextBytes with the capacity of 1,024 the long keys are read with. A box that
    // writes such a key takes no more (StoredLength).
    static constexpr int kTextBytes = 254;
    static constexpr int kLongTextBytes = 1023;

    // A system path text (AppFolder() + "system\...").
    explicit SettingsReader(const QString& systemPath);
    const QString& path() const { return m_path; }

    // The value, or def when the file, section or key is missing; cut to capacity - 1
    // bytes.
    QString readText(const QString& section, const QString& key, const QString& def = {},
                     int capacity = 255) const;
    // The number the value begins with, def when missing or empty; 0 when the value
    // does not begin with a number. Out of range for the field: SettingsKeyError 6.
    std::int16_t readInteger(const QString& section, const QString& key, int def) const;
    std::int32_t readLong(const QString& section, const QString& key, int def) const;

    // The text (read as readText reads it) passed through convert; a VbError the
    // conversion raises comes out as the SettingsKeyError of this key, same number.
    //   file.readConverted(u"Kyojyu", u"BorderWidth", u"3", [](const QString& t) { return VbConvert::CInt(t);
    //   });
    template <class Convert>
    auto readConverted(const QString& section, const QString& key, const QString& def, Convert&& convert,
                       int capacity = 255) const {
        const QString text = readText(section, key, def, capacity);
        try {
            return convert(text);
        } catch (const VbError& e) {
            throw SettingsKeyError(e.number(), m_path, section, key);
        }
    }

protected:
    const QString& nativePath() const { return m_native; }

private:
    QString m_path;
    QString m_native;
};
