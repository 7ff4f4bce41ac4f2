#pragma once
// One dropped file into one image slot: opened (page picker for several pages; a path
// without an image word, or a picture outside 1-4096 pixels, is refused), made square,
// resized and watermarked as the slot's switches in SysDat<n>.ini ask, and saved as the
// slot's JPEG with the JPEG set of the slot's kind (a fixed quality, or the highest
// quality whose file fits the target size). The JPEG is made in memory and replaces the
// slot file only when it is complete, so a failed save keeps the old picture. The slot's
// 画像マスタ row is added after the file is in place; a failure of that write reaches
// the caller.
//
// Slot switches: index 28 serves every slot from 28 on; slots 3 and 10 never resize or
// watermark. Messages are the system's, each under its step's title.

#include <QFont>
#include <QHash>
#include <QImage>
#include <QPointer>
#include <QRect>
#include <QString>
#include <QWidget>

#include "image/cJpegParams.h"

class cImageCtl {
public:
    enum class Import { NotOpened, NotSaved, Saved };

    // The window shown busy and disabled while the size search runs (may be null); the
    // settings are read from the data set's SysDat<n>.ini (or iniFile).
    void ThumsDataSettings(QWidget* owner, const QString& iniFile = {});
    void ReadImageProperty(const QString& iniFile = {});

    // Imports one file (system path) into the slot; see the header comment.
    Import PictureDataDragAndDrop(const QString& source, qint32 number, qint16 cls, bool publish, qint32 member,
                                  qint32 slot, qint32 commentSet);

    // ---- the steps (public for the tests)
    bool OpenImageFile(const QString& path, int page);
    void AdjustResolution();
    void AutoResize();
    QSize ResizeTargetSize() const;
    bool ResizeNeeded() const;
    bool ResizeImage(int width, int height, bool fromLoaded);
    void AutoSecret();
    QRect SecretAreaSet() const;
    bool SecretExecute(const QRect& area);
    bool SaveJpegFile(const QString& path, const cJpegParams& set);
    // Whether a slot resizes / watermarks on import.
    bool ResizesSlot(qint32 slot) const;
    bool WatermarksSlot(qint32 slot) const;

    const QImage& Picture() const { return m_picture; }
    void setPicture(const QImage& picture);
    cImageProperty& Settings() { return m_settings; }
    QHash<QString, cJpegParams>& JpegParamSets() { return m_sets; }

private:
    bool readPage(const QString& path, int page, int& pageCount);
    void openError(int code) const;

    QPointer<QWidget> m_owner;
    cImageProperty m_settings;
    QHash<QString, cJpegParams> m_sets;
    QImage m_picture;   // the working picture, 24-bit
    QImage m_loaded;    // as opened (after the square-pixel step)
};
