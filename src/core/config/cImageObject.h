#pragma once
// The program's image store: one object for the whole run (ImageObject()).
// (The photo slots and imaging tools join it with the image subsystem.)

#include <QString>

class cImageObject {
public:
    // The store's folders relative to the program folder, set at start-up (KtMain);
    // assigning a folder adds a trailing backslash when it has none.
    QString PLANSourcePath() const { return m_planSourcePath; }
    void setPLANSourcePath(const QString& folder);
    QString DRAWSourcePath() const { return m_drawSourcePath; }
    void setDRAWSourcePath(const QString& folder);
    QString JPEGSourcePath() const { return m_jpegSourcePath; }
    void setJPEGSourcePath(const QString& folder);
    QString HTMLSourcePath() const { return m_htmlSourcePath; }
    void setHTMLSourcePath(const QString& folder);
    QString MEMBERSourcePath() const { return m_memberSourcePath; }
    void setMEMBERSourcePath(const QString& folder);
    QString ICONSourcePath() const { return m_iconSourcePath; }
    void setICONSourcePath(const QString& folder);
    QString TEMPSourcePath() const { return m_tempSourcePath; }
    void setTEMPSourcePath(const QString& folder);

    // The one-letter prefix of the picture file names: setting SymbolIndex sets
    // SymbolString (0 "k", 1 "m", 2 "t", 3 "z", 4 "i", any other value "": no prefix).
    int SymbolIndex() const { return m_symbolIndex; }
    void setSymbolIndex(int index);
    QString SymbolString() const { return m_symbolString; }

    // 画像マスタ.種類 of a picture slot (0 to 27): 0 原紙, 1 間取, 2 写真, 3 図面, 4 地図, 5 動画.
    int Photo_GroupGet(int slot) const;
    // 画像マスタ.表示順 of a slot within its 種類.
    int Photo_OrderNumber(int slot) const;

private:
    QString m_planSourcePath = QStringLiteral("plan\\");
    QString m_drawSourcePath = QStringLiteral("Draw\\");
    QString m_jpegSourcePath = QStringLiteral("Jpeg\\");
    QString m_htmlSourcePath = QStringLiteral("Html\\");
    QString m_memberSourcePath = QStringLiteral("Html\\kaiin\\");
    QString m_iconSourcePath = QStringLiteral("Icon\\");
    QString m_tempSourcePath = QStringLiteral("Temp\\");
    int m_symbolIndex = -1;
    QString m_symbolString;
};

cImageObject& ImageObject();
