#pragma once
// The program's image store: one object for the whole run (ImageObject()). It knows
// where every file of a property's image slots lives and answers the read-only
// questions about those files; the image table and the file operations that build
// on it are in src/image (ImageTable, ImageFiles).
//
// Slots: 0 原紙, 1-2 間取1-2, 3 図面, 4-8 写真1-5, 9 地図, 10 動画, 11-12 間取3-4,
// 13-27 写真6-20, and 28 upwards 写真21 upwards. Slot n of property N is the file
// <SymbolString>N"p"n".jpg" in the sub-folder n of the picture folder, which is
// JPEGSourcePath ("Jpeg\") for slots 0, 3 and 9 and otherwise follows the folder rule:
// "Jpeg\" unless the property's class is 0 and the slot is published, then "Html\kaiin\"
// for a member-only slot and "Html\" for a public one. Slot 10 keeps its movie, its EGG
// Photo page and its GoPano folder in the movie folder: the picture folder + "a\".
//
// Every path is a system text (AppFolder() + folders with '\'); it becomes a path of
// this machine only where a file is touched (AppEnv::nativePath). No member raises an
// error or shows a message.

#include <QByteArray>
#include <QHash>
#include <QSet>
#include <QList>
#include <QString>
#include <QStringList>
#include <QtGlobal>

// A slot's publish flag as the image table and the property windows hand it over:
// only Yes (-1, the system's True) publishes; any other value, 1 included, does not.
enum class PublishFlag : qint16 { No = 0, Yes = -1 };

inline bool isPublished(PublishFlag flag) { return flag == PublishFlag::Yes; }
inline PublishFlag publishFlag(bool published) { return published ? PublishFlag::Yes : PublishFlag::No; }

class cImageObject {
public:
    // The number of fixed slots (0 to 27).
    static constexpr qint32 ControlImageCount() { return 28; }

    // The program folder every path starts with; AppFolder() until a caller sets
    // another (a trailing separator is added when missing).
    void setAPLSourcePath(const QString& folder);
    QString programFolder() const;

    // The highest slot of the property being processed (set by the image table's reads
    // and the file loops from ImageTable::Photo_CountRecord).
    qint32 MaxImageCount() const { return m_maxImageCount; }
    void setMaxImageCount(qint32 count) { m_maxImageCount = count; }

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

    // The one-letter prefix of the file names: setting SymbolIndex sets SymbolString
    // (0 "k", 1 "m", 2 "t", 3 "z", 4 "i", any other value "": no prefix). Shared by
    // every caller until somebody sets it again.
    qint32 SymbolIndex() const { return m_symbolIndex; }
    void setSymbolIndex(qint32 index);
    QString SymbolString() const { return m_symbolString; }

    // ---- slot mapping ----
    // 画像マスタ.種類 of a slot: 0 原紙, 1 間取, 2 写真, 3 図面, 4 地図, 5 動画
    // (every slot that is not 0-3 or 9-12 is a photo, negative ones too).
    qint16 Photo_GroupGet(qint32 slot) const;
    // 画像マスタ.表示順 of a slot within its 種類 (13-27 give 6-20, 28 gives 21, -1 gives -8).
    qint16 Photo_OrderNumber(qint32 slot) const;
    // The slot of a 種類 and 表示順, as text; "" for an unknown 種類. The order is not checked.
    QString PictureFolder(qint16 kind, qint32 order) const;
    // "原紙", "間取" + order, "写真" + order, "図面", "地図", "動画"; "" for an unknown 種類.
    QString ImageNumberName(qint16 kind, qint32 order) const;

    // ---- names and paths ----
    // class is 物件分類 (0 通常 ... 3), member any value other than 0 for member-only.
    QString ImageName(qint32 number, qint32 slot) const;
    QString ImagePath(qint32 number, qint32 slot, qint32 cls, PublishFlag publish, qint32 member) const;
    // The slot's picture folder without a trailing backslash ("…\a" for slot 10).
    QString PhotoFolderPath(qint32 number, qint32 slot, qint32 cls, PublishFlag publish, qint32 member) const;
    QString PlanName(qint32 number, qint32 slot) const;
    QString PlanPath(qint32 number, qint32 slot) const;
    QString DrawName(qint32 number) const;
    QString DrawPath(qint32 number) const;

    // ---- slot 10: movie, EGG Photo page, GoPano folder ----
    // The movie folder of a property's place, with a trailing backslash.
    QString MovieFolder(qint32 cls, PublishFlag publish, qint32 member) const;
    // The movie's name: the first file of the movie folder, by name, whose name is
    // <S>N"pa." + anything (letter case ignored); "" when there is none.
    QString MovieName(qint32 number, qint32 cls, PublishFlag publish, qint32 member) const;
    // The GoPano page when there is one, else the movie folder + MovieName.
    QString MoviePath(qint32 number, qint32 cls, PublishFlag publish, qint32 member) const;
    // Where a movie taken from source goes: the movie folder + <S>N"pa" + the source's
    // extension (see fileExtension).
    QString MakeMoviePath(const QString& source, qint32 number, qint32 cls, PublishFlag publish, qint32 member) const;
    // The EGG Photo page: the first file named <S>N"pax.htm" + anything; "" when none.
    QString BrowseName(qint32 number, qint32 cls, PublishFlag publish, qint32 member) const;
    QString BrowsePath(qint32 number, qint32 cls, PublishFlag publish, qint32 member) const;
    QString MakeBrowsePath(const QString& source, qint32 number, qint32 cls, PublishFlag publish, qint32 member) const;
    // The movie folder + N"gopano" (no prefix letter, no trailing backslash).
    QString GetGoPanoDirPath(qint32 number, qint32 cls, PublishFlag publish, qint32 member) const;
    // Whether the GoPano folder holds the file gopano.html.
    bool IsGoPanoHTML(qint32 number, qint32 cls, PublishFlag publish, qint32 member) const;

    // ---- questions about the file of a slot ----
    // The file of a slot: the layout file (slot 3), MoviePath (slot 10), else ImagePath.
    QString SlotFilePath(qint32 number, qint32 slot, qint32 cls, PublishFlag publish, qint32 member) const;
    // True when the slot's file is missing (only an ordinary file counts); False when it
    // exists or the path is empty.
    bool Check(qint32 number, qint32 slot, qint32 cls, PublishFlag publish, qint32 member) const;
    // While a listing stands, Check reads each picture folder once and asks the file
    // system (one stat) only about the files the folder held then: a run that asks
    // about every slot of every property waits for no stat of a file that is not there.
    // A file put into a folder after its reading counts as missing until the listing
    // ends. Listings do not nest.
    class FolderListing {
    public:
        explicit FolderListing(const cImageObject& store);
        ~FolderListing();
        FolderListing(const FolderListing&) = delete;
        FolderListing& operator=(const FolderListing&) = delete;

    private:
        const cImageObject& m_store;
    };
    // The file's last change, "yyyy/mm/dd hh:mm:ss"; "" when there is no such file.
    QString GetUpdateTime(qint32 number, qint32 slot, qint32 cls, PublishFlag publish, qint32 member) const;

    // ---- the second numbering: slots from 15 on count two lower, no prefix letter ----
    QString MatchImageName(qint32 number, qint32 slot) const;
    QString MatchImagePath(qint32 number, qint32 slot, qint32 cls, PublishFlag publish, qint32 member) const;
    bool MatchCheck(qint32 number, qint32 slot, qint32 cls, PublishFlag publish, qint32 member) const;

    // ---- helpers shared with the file operations ----
    // The picture folder of a place (the folder rule), relative to the program folder.
    QString ImageFolderFor(qint32 cls, PublishFlag publish, qint32 member) const;
    // "." + the extension of the file-name part of a path in lower case ("" when the
    // name has no extension or it holds a control character); a dot in a folder
    // name never counts, so no part of a folder can reach a name built from it.
    static QString fileExtension(const QString& path);
    // Whether an ordinary file exists at exactly this system path (one stat call).
    static bool fileExists(const QString& systemPath);
    // Forgets what the store knows about the entries of the movie folders; the file
    // operations call it after they changed one.
    void forgetFolderEntries() const;

    // The default short comments of the image table (ImageTable::PhotoData_EasyCommentSet):
    // one list per property kind (0 居住用, 1 事業用, 2 駐車場) of the texts of slots 0
    // to 28; empty until they are loaded.
    const QList<QStringList>& EasyComments() const { return m_easyComments; }
    void setEasyComments(const QList<QStringList>& sets) { m_easyComments = sets; }

private:
    QString firstEntryWithPrefix(const QString& folder, const QString& prefix) const;

    QString m_aplSourcePath;
    QString m_planSourcePath = QStringLiteral("plan\\");
    QString m_drawSourcePath = QStringLiteral("Draw\\");
    QString m_jpegSourcePath = QStringLiteral("Jpeg\\");
    QString m_htmlSourcePath = QStringLiteral("Html\\");
    QString m_memberSourcePath = QStringLiteral("Html\\kaiin\\");
    QString m_iconSourcePath = QStringLiteral("Icon\\");
    QString m_tempSourcePath = QStringLiteral("Temp\\");
    qint32 m_symbolIndex = -1;
    QString m_symbolString;
    qint32 m_maxImageCount = 27;
    QList<QStringList> m_easyComments;
    // Check's native form of program folder + folder + prefix letter, per folder text.
    mutable QString m_nativeProgram;
    mutable QHash<QString, QByteArray> m_nativeFolders;
    // The names in each picture folder Check read while a FolderListing stands.
    mutable bool m_listing = false;
    mutable QHash<QByteArray, QSet<QByteArray>> m_listed;
};

cImageObject& ImageObject();
