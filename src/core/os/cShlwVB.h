#pragma once
// Path texts and small display texts. Paths are the system's texts: the
// separator is '\' ('/' is accepted as well, so native folders such as
// AppFolder() work too); nothing is case-folded. Apart from
// VBMakeSureDirectoryPathExists nothing here touches the disk, and no
// operation fails on any text.

#include <QString>
#include <QtGlobal>

class cShlwVB {
public:
    // path + "\" unless it already ends with a separator; "" gives "\".
    static QString VBAddBackslash(const QString& path);
    // Drops one trailing separator.
    static QString VBRemoveBackslash(const QString& path);
    // The text up to the last separator (with it when keepBackslash); the path
    // itself when it has none.
    static QString VBFindPathName(const QString& path, bool keepBackslash);
    // The file-name part without its extension.
    static QString VBFindFileName(const QString& path);
    // From the last dot of the whole path on (with the dot when withDot); the
    // path itself when it has no dot.
    static QString VBFindExtension(const QString& path, bool withDot);
    // The text before the last dot of the whole path.
    static QString VBRemoveExtension(const QString& path);
    static QString VBRenameExtension(const QString& path, const QString& newExtension);
    // The text after the last separator ("" when the path ends with one).
    static QString VBStripPath(const QString& path);
    // The last folder (or file) name, a trailing separator ignored.
    static QString VBFindFolderName(const QString& path);
    static bool VBIsUNC(const QString& path);
    static bool VBIsURL(const QString& text);
    // "512 ﾊﾞｲﾄ", "0.5 KB", "1. MB", "1.15 GB", ...
    static QString VBFormatKBSize(double size);
    // "45秒", "1分30秒", "1時間1分", ...
    static QString VBFromTimeInterval(qint32 milliseconds);
    // The tail of text from the first occurrence of sought; "" when absent.
    static QString VBStrStr(const QString& text, const QString& sought, bool caseSensitive);
    // Creates every missing folder of the chain: 0, or -1 after a failure that
    // has been shown to the user. A relative path is taken below AppFolder().
    static qint16 VBMakeSureDirectoryPathExists(const QString& folderPath);
    // The same without a box: -1 with the error's number (58 a file in the way, 70 no
    // rights, 76 otherwise), for a caller that may not ask now; ShowMakePathError shows it later.
    static qint16 VBMakeSureDirectoryPathExists(const QString& folderPath, int& errorNumber);
    static void ShowMakePathError(int number);

    static bool isSeparator(QChar c) { return c == u'\\' || c == u'/'; }
    // Index of the last separator, -1 when there is none.
    static qsizetype lastSeparator(const QString& path);
};
