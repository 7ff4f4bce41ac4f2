#pragma once
// The one way the system reads and writes its settings files. Set the file, the
// section, the key and a default, then read an integer or a text, write a text,
// delete a key or a section, or read and write a whole section as lines. Every
// operation goes to the file (see IniFile for the format, the locking and the cache).
//
// An operation whose file, section or key name (as the operation needs them) is empty
// throws VbError 17 before touching the file. A name of blanks passes. Blanks around
// a section or key name are dropped (" K " is the key K).

#include <QString>
#include <QStringList>
#include <QVariant>

#include <optional>

class cPrivateProfile {
public:
    // Longest text GetString returns, in CP932 bytes (a 1,024-byte buffer with its NUL).
    static constexpr int kStringLimit = 1023;
    // Longest section GetSectionValues returns, in CP932 bytes with a NUL after each line.
    static constexpr int kSectionLimit = 32767;

    // A system path text ('\' separators allowed).
    QString FileName() const { return m_fileName; }
    void setFileName(const QString& fileName);
    QString SectionName() const { return m_sectionName; }
    void setSectionName(const QString& sectionName) { m_sectionName = sectionName; }
    QString KeyName() const { return m_keyName; }
    void setKeyName(const QString& keyName) { m_keyName = keyName; }
    // The value returned for a missing key: an integer or a text; empty (never set)
    // reads as 0 or as the empty text.
    QVariant Default() const { return m_default; }
    void setDefault(const QVariant& value) { m_default = value; }
    // How the original pre-filled its read buffer (0 blanks, else NULs); the text read
    // is the same either way.
    qint32 FillType() const { return m_fillType; }
    void setFillType(qint32 fillType) { m_fillType = fillType; }

    qint32 GetIntValue() const { return GetInteger(); }
    QString GetStrValue() const { return GetString(); }
    int SetStrValue(const QString& value) const { return SetString(value); }
    int SetStrValue(std::nullopt_t) const { return SetString(std::nullopt); }

    // The key as an integer: the number its value begins with; Default when the file,
    // the section or the key is missing (or the value is empty).
    qint32 GetInteger() const;
    // The key's value (blanks around it and one pair of quotes removed, at most 1,023
    // CP932 bytes, never a split character); Default without its trailing spaces when
    // missing.
    QString GetString() const;
    // Writes key=value (the text unchanged; a null or empty QString writes an empty
    // value), creating the file and the section when missing. Non-zero on success.
    int SetString(const QString& value) const;
    // The null write: removes the key, as writing vbNullString does.
    int SetString(std::nullopt_t) const;
    void DeleteSectionName() const;
    void DeleteKeyName() const;
    // The section's lines in file order, each "key=value"; empty when missing.
    QStringList GetSectionValues() const;
    // Replaces the section's content by the lines, in order. Non-zero on success.
    int SetSectionValues(const QStringList& lines) const;

private:
    void requireNames(bool key) const;

    QString m_fileName;
    QString m_nativePath;
    QString m_sectionName;
    QString m_keyName;
    QVariant m_default;
    qint32 m_fillType = 0;
};
