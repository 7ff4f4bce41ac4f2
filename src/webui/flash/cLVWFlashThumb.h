#pragma once
// The slides of the slideshow as a strip of thumbnails over a QListWidget (icon mode,
// extended selection), bound to the slide list of a cHpFlashManager (ThumbList). It is
// the one place where slide pictures enter or leave the slide store RegPath:
//
// - Append adds a picture (chosen in the file dialog, handed in for a property slide,
//   or dropped as text/uri-list files), checked and drawn, copied or converted to a
//   JPEG under a free name: house.jpg, house(1).jpg ...; a property slide is named after
//   its number (123.jpg, 123(1).jpg). MaxCount (0: no limit) refuses more after the
//   picture was read.
// - Delete drops the selected slides: a slide loaded from the saved list keeps its
//   record (Action bit 4) and its file is renamed "___" + name until the list is saved;
//   a slide added since then is removed and its file deleted at once.
// - Refresh rebuilds every thumbnail from the list (a slide whose picture cannot be
//   drawn is dropped in memory); OrderChange re-lists by Order with the stored images.
//
// Entries: key "l" + slide key (Qt::UserRole), tag = the slide's file name (UserRole+1),
// text "No." + the position in full-width digits, tooltip the slide's Name. Only plain
// file names inside RegPath are renamed or deleted. Keys in the list: Insert appends
// through the dialog, Delete deletes after asking, Space raises DblClick.
//
// The website output run uses only the quiet drawing (CreateThumb with a size) and
// SaveJpegFromPicture; they need no list.

#include <QHash>
#include <QIcon>
#include <QImage>
#include <QListWidget>
#include <QColor>
#include <QObject>
#include <memory>
#include <QPointer>
#include <QSize>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <functional>

#include "platform/controls/MouseInput.h"
#include "platform/image/JpegWriter.h"

class QWidget;
class cGroupItem;
class cItemStruct;

class cLVWFlashThumb : public QObject {
    Q_OBJECT
public:
    explicit cLVWFlashThumb(QObject* parent = nullptr);
    ~cLVWFlashThumb() override;

    QString BackgroundFile;
    std::int32_t MaxCount = 0;
    int ThumbAreaX = 80;
    int ThumbAreaY = 60;

    // The list shown (its events are handled here) and the window kept on top and
    // disabled while dropped files are taken in.
    void setSourceListView(QListWidget* list);
    QListWidget* SourceListView() const { return m_list; }
    void setSourceOwnerForm(QWidget* owner) { m_owner = owner; }
    // Folders with a trailing backslash; an empty text is ignored.
    QString RegPath() const { return m_regPath; }
    void setRegPath(const QString& path);
    QString InitPath() const { return m_initPath; }
    void setInitPath(const QString& path);
    // 0 icons wrapped over the list, any other value one strip of thumbnails.
    int ViewStyle() const { return m_viewStyle; }
    void setViewStyle(int style);
    // The back colour of the thumbnail list.
    void setBackColor(const QColor& colour);

    // The text colour of the thumbnail captions.
    QColor ForeColor() const;
    void setForeColor(const QColor& colour);
    // A disabled list takes no input and shows grey captions on the button face.
    bool Enabled() const;
    void setEnabled(bool on);

    // The bound slide list: the caller's object itself (DataBind, setThumbList), or a new
    // empty one of this object's own (DataClear).
    void DataBind(cItemStruct& thumbs) { m_thumbs = &thumbs; }
    void DataClear();
    cItemStruct* ThumbList() const { return m_thumbs; }
    void setThumbList(cItemStruct& thumbs) { DataBind(thumbs); }

    // ---- selection ----
    int Count() const;
    bool IsSelected() const;
    bool IsMultiSelected() const;
    // The slide key of the current entry, "" when none; setSelected selects only that slide.
    QString selected() const;
    void setSelected(const QString& key);
    void setMultiSelected(const QString& key);
    QStringList SelectedThumbs() const;
    void AllSelect();
    void ReverceSelect();

    // ---- commands ----
    // fileName empty: the file dialog. messageOn: the portrait warning is allowed (and
    // cleared once shown). True when the slide was added.
    bool Append(const QString& fileName, std::int32_t number, std::int32_t useNumber, const QString& drawText, bool& messageOn);
    // True when the selected slides were dropped; false when none is selected or the
    // user said No.
    bool Delete(bool messageOff);
    // After the user agrees, drops every shown slide as Delete does (positions kept).
    bool Clear();
    // Replaces the current slide by a new slide of picture fileName (copied as it is)
    // at the same position; the new slide gets a new key and Action bit 2.
    bool Change(const QString& fileName, std::int32_t number, std::int32_t useNumber, const QString& drawText);
    void OrderChange();
    void Refresh(bool keepPos);

    // ---- slide pictures ----
    // Quiet: draws the picture (a system path) onto slide at exactly area; false when the
    // picture cannot be read.
    bool CreateThumb(const QString& picture, QSize area, QImage& slide) const;
    // Checked, with messages: page -1 lets the user choose the image of a multi-image
    // file; size limits 1..4096; the portrait warning while messageOn; the caption (if
    // any) in a black band below the area.
    bool CreateThumb(const QString& fileName, int areaX, int areaY, int& pageNo, const QString& caption, bool& messageOn,
                     QImage& slide) const;
    // The slide picture of a save or preview in the builder: the checked drawing with its
    // messages (unreadable, size limits), first image, no caption, no portrait warning.
    bool CreateSlide(const QString& fileName, QSize area, QImage& slide) const;
    // Saves the slide as a baseline JPEG (quality 100, 4:4:4), making the folder when
    // missing; throws VbError when it cannot be encoded (481) or written.
    void SaveJpegFromPicture(const QImage& slide, const QString& path) const;
    // The JPEG encoder of the slide pictures (JpegWriter::encode); a test may put an
    // encoder that fails in its place (an empty function gives it back).
    using JpegEncoder = std::function<QByteArray(const QImage&, const JpegWriter::Options&)>;
    static void setJpegEncoderForTests(JpegEncoder encoder);
    static QByteArray encodeJpeg(const QImage& image, const JpegWriter::Options& options);
    // The image page of fileName saved as a JPEG file (quality 100, 4:4:4; progressive
    // when the source is a progressive JPEG); false when it cannot be read.
    bool SaveJpegFromFile(const QString& fileName, int page, const QString& path) const;
    // A free name in RegPath for the base of path: base.jpg, base(1).jpg ...
    QString MakeRegName(const QString& path) const;
    // Whether a dropped file's path names a picture type (jpg, jpeg, bmp, png, gif anywhere).
    static bool IsPictureName(const QString& path);

signals:
    void ThumbChangeCount(int count);
    void ThumbChange(const QString& key, const QString& text, const QString& tag);
    void ThumbClick(const QString& key, const QString& text, const QString& tag);
    void Click();
    void DblClick();
    // Buttons 1 left, 2 right, 4 middle; shift 1 Shift, 2 Ctrl, 4 Alt; x and y in twips.
    void MouseDown(int button, int shift, float x, float y);
    void MouseMove(int button, int shift, float x, float y);
    void MouseUp(int button);
    void MouseDrag();
    void KeyDown(int key);
    void KeyUp(int key);
    void Processing();
    void ProcessComplete();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool IsCountOver() const;
    bool RegisterPicture(const QString& fileName, int pageNo, std::int32_t number, std::int32_t useNumber,
                         const QString& drawText, const QImage& thumb);
    bool DropThumb(const QString& key, const QString& path);
    QListWidgetItem* AddThumbItem(const cGroupItem& slide);
    void ClearThumbItems(bool images);
    QListWidgetItem* current() const;
    QListWidgetItem* itemOfKey(const QString& key) const;
    QListWidgetItem* itemOfTag(const QString& tag) const;
    QString tagAtAnchor() const;
    void dropFiles(const QStringList& files);
    bool insideStore(const QString& path) const;

    QPointer<QListWidget> m_list;
    ClickWatch m_clicks;  // of the list's viewport
    QPointer<QWidget> m_owner;
    cItemStruct* m_thumbs = nullptr;
    std::unique_ptr<cItemStruct> m_ownThumbs;  // made by DataClear
    QColor m_foreColor;
    QString m_regPath;
    QString m_initPath;
    int m_viewStyle = 0;
    QHash<QString, QIcon> m_images;   // by image key "i" + slide key
};
