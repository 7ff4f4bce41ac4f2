#pragma once
// The program's image store: one object for the whole run (ImageObject()).
// (The photo slots and imaging tools join it with the image subsystem.)

#include <QString>

class cImageObject {
public:
    // The icon folder relative to the program folder, "Icon\" at start; assigning a
    // folder adds a trailing backslash when it has none.
    QString ICONSourcePath() const { return m_iconSourcePath; }
    void setICONSourcePath(const QString& folder);

private:
    QString m_iconSourcePath = QStringLiteral("Icon\\");
};

cImageObject& ImageObject();
