#pragma once
// Whether both the spreadsheet program and the word processor are registered
// (their program ids under HKEY_CLASSES_ROOT "Excel.Application\CurVer" and
// "Word.Application\CurVer" in the installation's registry).

#include <QString>

class cRegMSOffice {
public:
    QString ExcelApplication() const { return m_excel; }
    QString WordApplication() const { return m_word; }
    // True when both are registered; keeps whichever program ids were found.
    bool IsMSOffice();

private:
    QString m_excel;
    QString m_word;
};
