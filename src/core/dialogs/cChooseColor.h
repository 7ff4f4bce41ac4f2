#pragma once
// The colour dialog with its 16 custom colours kept in an INI file between uses.
// Colours are the system's integers red + 256 * green + 65536 * blue (0x00BBGGRR).
// Before the dialog the custom colours are read from FileName [FileSection]
// "CustColor(0)".."CustColor(15)" (a missing key is that entry's default grey);
// after it they are written back, after OK and Cancel alike. With the no-file flag
// the file is neither read nor written.

#include <QString>
#include <array>

#include "platform/ini/cPrivateProfile.h"

class QWidget;

class cChooseColor {
public:
    using Colors = std::array<qint32, 16>;

    cChooseColor();

    // Entry i is the grey 15 + 16 * (15 - i) in each of red, green and blue.
    static Colors defaultCustColors();
    static qint32 defaultCustColor(int index);
    // "CustColor(i)".
    static QString custColorKey(int index);

    qint32 Color() const { return m_color; }
    void setColor(qint32 color) { m_color = color; }
    Colors CustColors() const { return m_custColors; }
    void setCustColors(const Colors& colors) { m_custColors = colors; }
    qint32 Flags() const { return m_flags; }
    void setFlags(qint32 flags) { m_flags = flags; }
    QString FileName() const { return m_fileName; }
    void setFileName(const QString& fileName) { m_fileName = fileName; }
    QString FileSection() const { return m_fileSection; }
    void setFileSection(const QString& section) { m_fileSection = section; }
    // The dialog's title; empty leaves the dialog's own.
    QString Title() const { return m_title; }
    void setTitle(const QString& title) { m_title = title; }

    // Shows the colour dialog; true when the user confirmed a colour (Color then
    // holds it). Without the no-file flag an empty FileName or FileSection gives
    // "パラメータが不足しています" and false before the dialog opens.
    bool ShowColor(QWidget* owner, bool noFile);

private:
    void loadCustColors();
    void saveCustColors();

    qint32 m_color = 0;
    Colors m_custColors;
    qint32 m_flags = 0;
    QString m_fileName;
    QString m_fileSection = QStringLiteral("ChooseColor");
    QString m_title;
    cPrivateProfile m_ini;
};
