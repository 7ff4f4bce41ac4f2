#pragma once
// The slideshow manager: one object per caller (the slideshow builder window, the
// website output run), over the installed player set, the shared slide store
// Temp\flash\images0\ and the Flash keys of SysHp.ini [Homepage].
//
// Player set: a position file c_<name>.pos (rental) or b_<name>.pos (sales) whose
// folder holds chintai\ (or baibai\) with <SwfName>.swf, <SwfName>_bg.jpg, param.ini
// and icons\ (background.jpg and the placeholders nowprinting, member, business, sold,
// stop). Setting PosPath to an existing file derives every name and folder; a missing
// file is stored and leaves the derived values as they were (PresetExists then fails).
//
// Slide store (RegPath): the slide pictures and imagelist.lst, one line per slide in
// CP932 with CR LF: picture|number|slot|line 1|line 2|line 3|link. The picture field
// must be a plain file name of the store; a line naming anything else is dropped like
// a line whose picture is missing, so nothing outside the store is copied, renamed or
// deleted. The list, the slide XML and the preview page are written whole.
//
// Slides are the groups of ThumbList (Number property number and Using image slot, both
// 0 for a free picture; Tag file name and Value full path of the picture copy; Action
// bits 1 order changed, 2 added or replaced, 4 and above dropped; sub items "disp1",
// "disp2", "disp3", "link").
//
// The builder lock: while a builder window is open it holds RegPath + ".builder.lock"
// (HoldBuilderLock). A refresh without messages (the output run) then leaves the
// unnamed pictures of the store alone: they may be the builder's unsaved slides.
//
// The database: the process's shared main database handle; DatabasePath is accepted and
// not used. A refresh opens it once for all its queries, single queries per call.
// Preview files go to this process's work folder (ProcessFolders "flashpreview").
//
// Paths are system texts (AppFolder() + folders with '\'), turned into paths of this
// machine where a file is touched; the preview folders are native paths. The members the
// output run calls are virtual so that its tests can stand in for the player set.

#include <QDateTime>
#include <QList>
#include <QSize>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <memory>

#include "platform/db/Database.h"
#include "ui/grid/cItemStruct.h"

class QLockFile;

class cHpFlashManager {
public:
    cHpFlashManager();
    virtual ~cHpFlashManager();
    cHpFlashManager(const cHpFlashManager&) = delete;
    cHpFlashManager& operator=(const cHpFlashManager&) = delete;

    struct OutputItem {
        QString Value;  // the slide's picture file
        QString Tag;    // the slide picture's file name in the output
    };

    std::int16_t SwfType = 0;
    std::int16_t EditionType = 0;  // 0 rental, 1 sales
    std::int32_t MaxCount = 0;
    QString SysPath;  // system\SysHp.ini
    QString DatabasePath;
    std::int16_t WalkMode = 0;
    QString ZeroChinryoString;
    QString SyousaiLink;
    QString DispNullString;
    std::int32_t DispMaxLength = 0;  // 0: no limit
    bool NotBusiness = false;
    bool NotSold = false;
    bool NotStop = false;
    bool NotMember = false;

    // ---- names and paths ----
    QString PosPath() const { return m_posPath; }
    void setPosPath(const QString& path);
    QString SwfName() const { return m_swfName; }
    QString XmlName() const { return m_xmlName; }
    QString EditionName() const { return m_editionName; }
    // "tp_appli" sep XmlName sep EditionName.
    QString SwfDirectoryPath(QChar separator) const;
    // Folders with a trailing backslash.
    QString OutSwfPath() const { return m_outSwfPath; }
    virtual QString OutImagesPath() const { return m_outImagesPath; }
    virtual QString OutIconsPath() const { return m_outIconsPath; }
    QString WorkPath() const { return m_workPath; }
    // Also sets RegPath (WorkPath + "images0\") and makes that folder.
    void setWorkPath(const QString& path);
    virtual QString RegPath() const { return m_regPath; }
    // The preview: this process's work folder (native, ending in "/"), the player
    // folder below it and its images folder (native, no trailing separator).
    QString PreviewRoot() const;
    QString WorkSwfPath() const;
    QString WorkImagesPath() const;
    QString PreviewType() const { return m_previewType; }
    int PreviewWidth() const { return m_previewWidth; }
    int PreviewHeight() const { return m_previewHeight; }

    // ---- settings ----
    // Reads the seven Flash keys of SysPath and the player's param.ini; true.
    virtual bool ReadParam();
    // Writes the seven keys; true. A key SysPath does not take throws VbError 75.
    bool WriteParam();

    // ---- slide list ----
    cItemStruct& ThumbList() { return m_thumbs; }
    // Adds the slides of imagelist.lst to ThumbList, then refreshes it (RefreshList).
    virtual bool ReadList(bool messages);
    // Drops the dropped slides with their pictures and writes the list file whole.
    bool WriteList();
    void CreateInformations(cGroupItem& slide) const;
    QString AdjustString(const QString& text) const;
    static QString ConvHarfKanaString(const QString& text);
    static QString AddSlash(const QString& text);
    static QString ConvImageIndexToName(int slot);
    static int ConvImageNameToIndex(const QString& name);

    // ---- publish checks ----
    // Removes the slides that may no longer be shown (a message lists them when
    // messages), renews the others' pictures and texts and deletes the store's JPEGs
    // no slide names (not while another builder holds the lock and !messages).
    void RefreshList(bool messages);
    bool CanUpdate();
    // Discards the changes: the added slides' files are deleted, then the dropped slides'
    // files get their names back (VbError 58 or 75 after the others when one cannot).
    void UpdateCancel();
    bool FindDataExists(std::int32_t number);
    bool CheckDataPublish(std::int32_t number, std::int32_t slot, QString& reason);
    QString GetImagePath(std::int32_t number, std::int32_t slot);
    // Fills the slide's three lines and link from its property.
    void GetProperty(cGroupItem& slide);

    // ---- the builder lock ----
    // Takes the store's lock for this manager (true when held); released by
    // ReleaseBuilderLock or with the manager.
    bool HoldBuilderLock();
    void ReleaseBuilderLock();
    // Whether a live builder (of any process, this one included) holds the lock.
    bool BuilderLockHeld() const;
    // Who holds the lock HoldBuilderLock could not take. A lock of another computer stays
    // held however long ago its builder ended (whether it still runs cannot be told here).
    struct BuilderLockOwner {
        bool exists = false;        // a lock file is there
        bool named = false;         // it names its process (else it stays empty or unreadable)
        bool thisComputer = false;  // a builder of this computer that still runs
        QString computer;
        qint64 pid = 0;
        QDateTime since;            // when it was taken
        bool sameAs(const BuilderLockOwner& o) const {
            return exists == o.exists && named == o.named && computer == o.computer && pid == o.pid && since == o.since;
        }
    };
    BuilderLockOwner BuilderLockHolder() const;
    // Takes the lock over from the holder BuilderLockHolder() gave (after the user agreed
    // that its builder is no longer open): true when this manager holds it now; false when
    // the lock changed meanwhile (another builder took it over, or opened).
    bool TakeOverBuilderLock(const BuilderLockOwner& holder);

    // ---- output ----
    // Builds the output list from ThumbList in the player's order; false without a list.
    virtual bool MakeXMLList();
    // Writes the slide XML and clears the picture folder (the preview's when preview).
    virtual void WriteXML(bool preview);
    cItemStruct& OutputItems() { return m_output; }
    virtual QList<OutputItem> OutputList() const;
    // Whether the position file, the player and the five placeholders are there.
    virtual bool PresetExists() const;
    // Writes the preview page and copies the player and its background.
    void MakePreview();

private:
    ldb::Database& openDatabase();
    bool propertyRow(std::int32_t number, ldb::Recordset& rs);
    int pictureOption(std::int32_t number, std::int32_t slot, int option);
    bool hasGeneralPhoto(std::int32_t number);
    QString firstTable() const;
    QString secondTable() const;
    void deleteUnnamedPictures();

    cItemStruct m_thumbs;
    cItemStruct m_output;
    QString m_posPath;
    QString m_swfName;
    QString m_xmlName;
    QString m_editionName;
    QString m_outSwfPath;
    QString m_outImagesPath;
    QString m_outIconsPath;
    QString m_workPath;
    QString m_regPath;
    QString m_previewType;
    int m_previewWidth = 630;
    int m_previewHeight = 300;
    bool m_refreshing = false;
    ldb::Database m_db;
    std::unique_ptr<QLockFile> m_lock;
};
