#pragma once
// The slideshow builder's manager and thumbnail renderer as the website output run
// uses them.
//
// Least forms until the slideshow builder is written: the manager reads the chosen
// position file's path (SysHp.ini [HomePage] FlashOptionCurrent) and reports no preset
// (PresetExists false), so the output step writes nothing. The thumbnail renderer
// draws a picture fitted into the slide area on a QImage surface and saves it as JPEG.
// The members are virtual so that the builder can replace them.

#include <QImage>
#include <QList>
#include <QSize>
#include <QString>
#include <QStringList>
#include <cstdint>

class cHpFlashManager {
public:
    virtual ~cHpFlashManager() = default;

    struct OutputItem {
        QString Value;  // the slide's picture file
        QString Tag;    // the slide picture's file name in the output
    };

    std::int16_t SwfType = 0;
    std::int16_t EditionType = 0;  // 0 rental
    QString SysPath;               // system\SysHp.ini
    QString DatabasePath;
    QString WorkPath;              // Temp\flash
    std::int16_t WalkMode = 0;
    QString ZeroChinryoString;
    QString SyousaiLink;

    // Reads the slideshow options of SysPath.
    virtual void ReadParam();
    // Whether the position file, the player and the placeholder pictures are there.
    virtual bool PresetExists() const;
    // Loads the registered slide list.
    virtual void ReadList(bool messages);
    // Builds the slide list; false when it cannot be built.
    virtual bool MakeXMLList();
    // Writes the slide XML and removes the earlier slide pictures.
    virtual void WriteXML(bool preview);

    virtual QList<OutputItem> OutputList() const { return {}; }
    virtual QStringList ThumbList() const { return {}; }
    // Folders with a trailing backslash (system path texts).
    virtual QString OutImagesPath() const { return {}; }
    virtual QString OutIconsPath() const { return {}; }
    virtual QString RegPath() const { return {}; }

protected:
    QString m_positionFile;
};

class cLVWFlashThumb {
public:
    QString BackgroundFile;
    QString RegPath;

    void DataBind(const QStringList& thumbs) { m_thumbs = thumbs; }
    // Draws the picture (a system path) fitted into area, centred on the background
    // (white when there is none); false when the picture cannot be read.
    bool CreateThumb(const QString& picture, QSize area, QImage& slide) const;
    // Saves the slide as JPEG (quality 80); throws VbError when it cannot be written.
    void SaveJpegFromPicture(const QImage& slide, const QString& path) const;

private:
    QStringList m_thumbs;
};
