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

    // 画像マスタ.種類 of a picture slot (0 to 27): 0 原紙, 1 間取, 2 写真, 3 図面, 4 地図, 5 動画.
    int Photo_GroupGet(int slot) const;
    // 画像マスタ.表示順 of a slot within its 種類.
    int Photo_OrderNumber(int slot) const;

private:
    QString m_iconSourcePath = QStringLiteral("Icon\\");
};

cImageObject& ImageObject();
