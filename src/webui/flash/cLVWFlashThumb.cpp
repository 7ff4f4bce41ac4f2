/*
 * Keeps a list of slide pictures in step with a slide collection: picked or dropped files are
 * checked, stored as .jpg names in the m_regPath folder, entered as slides and shown as
 * thumbnails. Append and dropFiles go through CreateThumb and then RegisterPicture; Delete, Clear
 * and Change go through DropThumb and then Refresh, which rebuilds the list from m_thumbs. List
 * entries, icons and slides are tied together by the slide's key. The bits of a slide's Action
 * tell whether it was added here (2) or is hidden (4). setSourceListView and a collection in
 * m_thumbs must come before the registering calls.
 */
#include "webui/flash/cLVWFlashThumb.h"
#include "platform/controls/ViewButtons.h"

#include <QApplication>
#include <QDir>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFile>
#include <QFileInfo>
#include <QKeyEvent>
#include <QListWidget>
#include <QMimeData>
#include <QMouseEvent>
#include <QScrollBar>
#include <QFontMetrics>
#include <QPainter>
#include <QRegularExpression>
#include <QStandardPaths>
#include <cmath>

#include "image/cImageKit.h"
#include "platform/controls/MouseInput.h"
#include "platform/dialogs/FileChooser.h"
#include "platform/dialogs/MessageService.h"
#include "platform/image/PictureFile.h"
#include "platform/image/JpegWriter.h"
#include "platform/os/AppEnv.h"
#include "platform/os/SafeFile.h"
#include "platform/vb/AppError.h"
#include "platform/vb/VbError.h"
#include "ui/DisabledWindow.h"
#include "ui/OnTopWindow.h"
#include "ui/Twips.h"
#include "ui/WaitPointer.h"
#include "ui/grid/cItemStruct.h"

namespace {

// Whether the file is a JPEG whose frame is progressive (SOF2, SOF6, SOF10 or SOF14):
// the markers are walked up to the first frame header.
bool progressiveJpeg(const QString& path) {
    // The walk ends on every input: a short read, a byte that is no marker, a bad length or a
    // frame header each return. A damaged or foreign file therefore counts as not progressive.
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    const QByteArray start = file.read(2);
    if (start.size() < 2 || quint8(start[0]) != 0xFF || quint8(start[1]) != 0xD8)
        return false;
    for (;;) {
        QByteArray head = file.read(2);
        // 0xFF may be repeated as padding, so FF FF C2 has to become FF C2: the first byte is
        // dropped and one more is read. At the end of the file head shrinks to one byte and the
        // loop stops.
        while (head.size() == 2 && quint8(head[0]) == 0xFF && quint8(head[1]) == 0xFF)
            head = head.mid(1) + file.read(1);   // fill bytes before a marker
        if (head.size() < 2 || quint8(head[0]) != 0xFF)
            return false;
        const quint8 marker = quint8(head[1]);
        if (marker == 0xDA || marker == 0xD9)
            return false;   // scan data or the end before any frame header
        if (marker == 0x01 || (marker >= 0xD0 && marker <= 0xD7))
            continue;       // markers without a length
        const QByteArray length = file.read(2);
        if (length.size() < 2)
            return false;
        const int size = (quint8(length[0]) << 8) | quint8(length[1]);
        // 0xC4, 0xC8 and 0xCC lie within the range of frame markers but start no frame; they are
        // stepped over by their length like the other segments.
        if (marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC)
            return marker == 0xC2 || marker == 0xC6 || marker == 0xCA || marker == 0xCE;
        // The length counts its own two bytes, which are already read: a length of 16 leaves 14
        // bytes to skip. Less than 2 is impossible and would move the position backwards.
        if (size < 2 || !file.seek(file.pos() + size - 2))
            return false;
    }
}

// Slide pictures are written at quality 100 with 4:4:4 colour, baseline unless asked.
// False when the image cannot be encoded; a file that cannot be written throws.
bool saveSlideJpeg(const QImage& image, const QString& target, bool progressive, const QString& source) {
    // Shared by the two SaveJpeg methods, which turn a false result into an exception or a plain
    // false. Encoding goes through encodeJpeg, so an encoder set for tests is used here too.
    JpegWriter::Options options;
    options.quality = 100;
    options.subsampling = JpegWriter::Sub444;
    options.progressive = progressive;
    const QByteArray bytes = cLVWFlashThumb::encodeJpeg(image, options);
    if (bytes.isEmpty())
        return false;
    SafeFile::write(target, bytes, source);
    return true;
}

// Data roles of a list entry: kKeyRole holds "l" plus the slide's key, kTagRole the slide's Tag,
// which is its file name in the store. Readers of the key take off the first letter with mid(1).
constexpr int kKeyRole = Qt::UserRole;
constexpr int kTagRole = Qt::UserRole + 1;

// Folder paths are kept with a closing separator, so a file name can be appended directly and
// insideStore can compare them with what folderOf returns.
QString withBackslash(const QString& path) { return path.endsWith(u'\\') || path.endsWith(u'/') ? path : path + u'\\'; }

// -1 when the path has no separator. The +1 in the two helpers below then gives the whole text as
// the file name and an empty folder.
int lastSeparator(const QString& path) { return qMax(path.lastIndexOf(u'\\'), path.lastIndexOf(u'/')); }
QString fileNameOf(const QString& path) { return path.mid(lastSeparator(path) + 1); }
QString folderOf(const QString& path) { return path.left(lastSeparator(path) + 1); }
// Cuts at the last dot only: "C:\pic\a.b.jpg" gives "a.b".
QString baseNameOf(const QString& path) {
    const QString name = fileNameOf(path);
    const int dot = name.lastIndexOf(u'.');
    return dot < 0 ? name : name.left(dot);
}

// Moves each digit from U+0030.. to U+FF10.., so 12 becomes "１２". Used for the entry labels.
QString fullWidthNumber(int n) {
    QString text = QString::number(n);
    for (QChar& c : text)
        c = QChar(c.unicode() - u'0' + 0xFF10);
    return text;
}

void backToProgramFolder() { AppEnv::makeAppFolderCurrent(); }

void errorBox(const AppError& e) {
    MsgBox::show(QStringLiteral("Error : ") + QString::number(e.number()) + u'\n' + e.description(), MsgBox::vbCritical);
}

} // namespace

// Until setRegPath is called pictures are stored in the program folder. The first file dialog
// opens in the user's pictures folder.
cLVWFlashThumb::cLVWFlashThumb(QObject* parent) : QObject(parent) {
    m_regPath = withBackslash(AppFolder());
    m_initPath = withBackslash(QStandardPaths::writableLocation(QStandardPaths::PicturesLocation));
}

cLVWFlashThumb::~cLVWFlashThumb() {
    if (m_list)
        ClearThumbItems(true);
}

// The list must not be null and loses its present entries. The filter goes on the list for the
// keys and on its viewport for mouse and drops, because Qt delivers these to different objects. A
// view style chosen before the list was known is applied here.
void cLVWFlashThumb::setSourceListView(QListWidget* list) {
    m_list = list;
    list->clear();
    list->setSelectionMode(QAbstractItemView::ExtendedSelection);
    ViewButtons::setListView(list);
    list->installEventFilter(this);
    list->viewport()->installEventFilter(this);
    setViewStyle(m_viewStyle);
    // Click and DblClick come from the list's own mouse events (empty space included);
    // a click on an entry is a drag start as the list reports it.
    connect(list, &QListWidget::itemPressed, this, [this](QListWidgetItem*) { emit MouseDrag(); });
}

// The colour set by the caller comes first, then the list's own text colour, then black when there
// is no list.
QColor cLVWFlashThumb::ForeColor() const {
    return m_foreColor.isValid() ? m_foreColor : m_list ? m_list->palette().color(QPalette::Text) : QColor(Qt::black);
}

// Only the active and inactive groups are changed, so the grey text that setEnabled gives a
// disabled list stays.
void cLVWFlashThumb::setForeColor(const QColor& colour) {
    m_foreColor = colour;
    if (!m_list)
        return;
    QPalette p = m_list->palette();
    p.setColor(QPalette::Active, QPalette::Text, colour);
    p.setColor(QPalette::Inactive, QPalette::Text, colour);
    m_list->setPalette(p);
}

bool cLVWFlashThumb::Enabled() const { return m_list && m_list->isEnabled(); }

void cLVWFlashThumb::setEnabled(bool on) {
    if (!m_list)
        return;
    m_list->setEnabled(on);
    // Disabled: grey text on the button face.
    QPalette p = m_list->palette();
    p.setColor(QPalette::Disabled, QPalette::Text, QApplication::palette().color(QPalette::Disabled, QPalette::WindowText));
    p.setColor(QPalette::Disabled, QPalette::Base, QApplication::palette().color(QPalette::Button));
    m_list->setPalette(p);
}

// The old own collection is destroyed here, so m_thumbs must be pointed at the new one in the same
// step. The list is not touched: its entries carry the old keys until Refresh rebuilds them.
void cLVWFlashThumb::DataClear() {
    m_ownThumbs = std::make_unique<cItemStruct>();
    m_thumbs = m_ownThumbs.get();
}

// An empty path leaves the present folder in force, so m_regPath does not become empty through
// this call.
void cLVWFlashThumb::setRegPath(const QString& path) {
    if (!path.isEmpty())
        m_regPath = withBackslash(path);
}

void cLVWFlashThumb::setInitPath(const QString& path) {
    if (!path.isEmpty())
        m_initPath = withBackslash(path);
}

// Sets the background for all three palette groups, the disabled one included; the next setEnabled
// call puts the button face back there.
void cLVWFlashThumb::setBackColor(const QColor& colour) {
    if (!m_list)
        return;
    QPalette p = m_list->palette();
    p.setColor(QPalette::Base, colour);
    m_list->setPalette(p);
}

// The style is remembered even without a list. The view mode is set first because it brings its
// own defaults for the layout settings that follow.
void cLVWFlashThumb::setViewStyle(int style) {
    m_viewStyle = style;
    if (!m_list)
        return;
    // 0: icons wrapped over the whole list; otherwise one strip of thumbnails.
    m_list->setViewMode(QListView::IconMode);
    m_list->setFlow(QListView::LeftToRight);
    m_list->setWrapping(style == 0);
    m_list->setMovement(QListView::Static);
    m_list->setResizeMode(QListView::Adjust);
    // The view mode sets the list's own drag and drop; only files from outside are taken.
    m_list->setDragDropMode(QAbstractItemView::DropOnly);
    m_list->setAcceptDrops(true);
    m_list->viewport()->setAcceptDrops(true);
}

// ---- selection ----

int cLVWFlashThumb::Count() const { return m_list ? m_list->count() : 0; }

// The current entry of a list widget need not be selected, for example after Ctrl+click has taken
// its selection away. It counts only when selected; otherwise the first selected entry stands in,
// and null means that nothing is selected.
QListWidgetItem* cLVWFlashThumb::current() const {
    if (!m_list)
        return nullptr;
    QListWidgetItem* item = m_list->currentItem();
    if (item != nullptr && item->isSelected())
        return item;
    const QList<QListWidgetItem*> chosen = m_list->selectedItems();
    return chosen.isEmpty() ? nullptr : chosen.first();
}

// Takes the bare slide key and adds the "l" itself. Null when no entry has it or no list is set.
QListWidgetItem* cLVWFlashThumb::itemOfKey(const QString& key) const {
    for (int i = 0; m_list && i < m_list->count(); ++i)
        if (m_list->item(i)->data(kKeyRole).toString() == u'l' + key)
            return m_list->item(i);
    return nullptr;
}

// Finds an entry by its stored file name. Refresh and Change use it to find an entry again after
// the rebuild has deleted the old items.
QListWidgetItem* cLVWFlashThumb::itemOfTag(const QString& tag) const {
    for (int i = 0; m_list && i < m_list->count(); ++i)
        if (m_list->item(i)->data(kTagRole).toString() == tag)
            return m_list->item(i);
    return nullptr;
}

bool cLVWFlashThumb::IsSelected() const { return current() != nullptr; }

bool cLVWFlashThumb::IsMultiSelected() const { return current() != nullptr && m_list->selectedItems().size() > 1; }

// The bare slide key of the selected entry, as GroupItems().Item expects it; empty when nothing is
// selected.
QString cLVWFlashThumb::selected() const {
    QListWidgetItem* item = current();
    return item ? item->data(kKeyRole).toString().mid(1) : QString();
}

// An unknown key leaves the selection as it was, because the entry is looked up before anything is
// cleared.
void cLVWFlashThumb::setSelected(const QString& key) {
    QListWidgetItem* item = itemOfKey(key);
    if (!item)
        return;
    m_list->clearSelection();
    m_list->setCurrentItem(item, QItemSelectionModel::ClearAndSelect);
    m_list->scrollToItem(item);
}

// Adds the entry to the present selection, unlike setSelected, which replaces it.
void cLVWFlashThumb::setMultiSelected(const QString& key) {
    if (QListWidgetItem* item = itemOfKey(key)) {
        item->setSelected(true);
        m_list->scrollToItem(item);
    }
}

QStringList cLVWFlashThumb::SelectedThumbs() const {
    QStringList keys;
    if (!current())
        return keys;
    for (int i = 0; i < m_list->count(); ++i)
        if (m_list->item(i)->isSelected())
            keys << m_list->item(i)->data(kKeyRole).toString().mid(1);
    return keys;
}

// Works as a switch: with none or one of five entries selected all five become selected, with
// three selected only the current one is left. The direction is taken before the loop, since the
// loop changes what IsMultiSelected answers.
void cLVWFlashThumb::AllSelect() {
    QListWidgetItem* keep = current();
    const bool select = !IsMultiSelected();
    for (int i = 0; m_list && i < m_list->count(); ++i)
        m_list->item(i)->setSelected(select);
    if (keep) {
        keep->setSelected(true);
        // Plain Select instead of ClearAndSelect, or making the entry current would undo the
        // selection just made.
        m_list->setCurrentItem(keep, QItemSelectionModel::Select);
    }
}

void cLVWFlashThumb::ReverceSelect() {
    for (int i = 0; m_list && i < m_list->count(); ++i)
        m_list->item(i)->setSelected(!m_list->item(i)->isSelected());
}

// ---- registration ----

QString cLVWFlashThumb::MakeRegName(const QString& path) const {
    // Gives a free .jpg path in the store for any source path; the source's folder and extension
    // do not matter. The name is not reserved: until a file is written there, a second call
    // returns the same one.
    static const QRegularExpression numbered(QStringLiteral("^(.*?)\\((\\d{1,})\\)$"), QRegularExpression::CaseInsensitiveOption);
    QString base = baseNameOf(path);
    int n = 0;
    for (;;) {
        const QString candidate = m_regPath + base + QStringLiteral(".jpg");
        if (!QFileInfo::exists(AppEnv::nativePath(candidate)))
            return candidate;
        // A number in brackets at the end is counted up instead of a second one being added. With
        // photo.jpg and photo(1).jpg present, photo.png is tried as "photo", "photo(1)" and then
        // "photo(2)", which is free.
        const QRegularExpressionMatch m = numbered.match(base);
        if (m.hasMatch()) {
            n = m.captured(2).toInt() + 1;
            base = m.captured(1) + u'(' + QString::number(n) + u')';
        } else {
            ++n;
            base = base + u'(' + QString::number(n) + u')';
        }
    }
}

// MaxCount 0 means no limit. With a limit of 20 the 20th picture is still taken and the 21st
// refused with the message. The count is that of the list entries, so hidden slides do not use up
// places.
bool cLVWFlashThumb::IsCountOver() const {
    if (MaxCount == 0 || Count() < MaxCount)
        return false;
    MsgBox::show(QStringLiteral("登録できるファイル数は") + QString::number(MaxCount) + QStringLiteral(" までです。") +
                     QStringLiteral("　これ以上は登録できません"),
                 MsgBox::vbCritical);
    return true;
}

bool cLVWFlashThumb::IsPictureName(const QString& path) {
    static const QRegularExpression types(QStringLiteral("jpg|jpeg|bmp|png|gif"), QRegularExpression::CaseInsensitiveOption);
    return types.match(path).hasMatch();
}

// True for a file lying directly in the store folder, compared without regard to case. DropThumb
// renames or removes files only when this holds, so a slide pointing elsewhere leaves its file
// alone.
bool cLVWFlashThumb::insideStore(const QString& path) const {
    const QString name = fileNameOf(path);
    return !name.isEmpty() && name != u"." && name != u".." && folderOf(path).compare(m_regPath, Qt::CaseInsensitive) == 0;
}

// An empty file name opens the file dialog. True only when the picture was stored and listed; a
// cancelled dialog, a refused picture and an error shown in a box give false.
bool cLVWFlashThumb::Append(const QString& fileName, std::int32_t number, std::int32_t useNumber, const QString& drawText,
                            bool& messageOn) {
    QString file = fileName;
    if (file.isEmpty()) {
        FileChooser::OpenRequest request;
        request.folder = AppEnv::nativePath(m_initPath);
        request.filter = QStringLiteral("選択可能な画像ﾌｧｲﾙ (*.jpeg *.jpg *.bmp *.gif *.png);;jpegﾌｧｲﾙ (*.jpeg *.jpg);;"
                                        "bmpﾌｧｲﾙ (*.bmp);;gifﾌｧｲﾙ (*.gif);;pngﾌｧｲﾙ (*.png)");
        file = FileChooser::openFile(request, m_list ? m_list->window() : nullptr);
        if (file.isEmpty()) {
            backToProgramFolder();
            return false;
        }
    }
    bool added = false;
    try {
        WaitPointer wait;
        // -1 makes CreateThumb ask for the page of a multi-page file; the choice comes back in the
        // same variable and tells RegisterPicture which page to store.
        int page = -1;
        QString text = drawText;
        // Without either number the given text is replaced by the name the file will get in the
        // store. RegisterPicture asks MakeRegName again, and as nothing is written in between,
        // caption and file name agree.
        if (number <= 0 && useNumber <= 0)
            text = baseNameOf(MakeRegName(file));
        QImage thumb;
        if (CreateThumb(file, ThumbAreaX, ThumbAreaY, page, text, messageOn, thumb) &&
            RegisterPicture(file, page, number, useNumber, text, thumb)) {
            emit ThumbChangeCount(Count());
            // The next file dialog opens where this picture came from.
            setInitPath(folderOf(file));
            added = true;
        }
    } catch (const AppError& e) {
        errorBox(e);
    }
    backToProgramFolder();
    return added;
}

// Stores the file first and adds the slide afterwards, so a refused or failed file leaves
// collection and list as they were. The store name comes from the source name or, with a number,
// from that: number 125 gives 125.jpg, or 125(1).jpg when that is taken.
bool cLVWFlashThumb::RegisterPicture(const QString& fileName, int pageNo, std::int32_t number, std::int32_t useNumber,
                                     const QString& drawText, const QImage& thumb) {
    if (IsCountOver())
        return false;
    const QString path = number <= 0 ? MakeRegName(fileName)
                                     : MakeRegName(folderOf(fileName) + QString::number(number) + QStringLiteral(".jpg"));
    // Three ways into the store: a chosen later page is converted to JPEG, a picture with a number
    // is copied byte for byte, and any other has its first image converted. pageNo is 0 or -1 in
    // the last two.
    if (pageNo > 0) {
        if (!SaveJpegFromFile(fileName, pageNo, path))
            return false;
    } else if (number > 0) {
        const QString target = AppEnv::nativePath(path);
        // QFile::copy does not overwrite, so the target name has to be free.
        QFile::remove(target);
        if (!QFile::copy(AppEnv::nativePath(fileName), target))
            return false;
    } else if (!SaveJpegFromFile(fileName, 0, path)) {
        return false;
    }
    cGroupItems& slides = m_thumbs->GroupItems();
    // Key and order are each one above the highest in use, hidden slides included as long as they
    // are in the collection. The new slide thus comes last.
    const QString key = QString::number(slides.MaxProperty(2) + 1);
    const qint32 order = slides.MaxProperty(1) + 1;
    const auto slide = slides.Add(key, QString());
    slide->setNumber(number);
    slide->setUsing(useNumber);
    slide->setName(drawText);
    slide->setTag(fileNameOf(path));
    slide->setValue(path);
    slide->setOrder(order);
    // Bit 2 marks a slide added since the list was loaded. DropThumb reads it to choose between
    // hiding the slide and removing it with its file.
    slide->setAction(slide->Action() | 2);
    // The icon must be in m_images before AddThumbItem runs, which looks it up under "i" plus the
    // key.
    m_images.insert(QStringLiteral("i") + key, QIcon(QPixmap::fromImage(thumb)));
    m_list->setUpdatesEnabled(false);
    m_list->clearSelection();
    QListWidgetItem* item = AddThumbItem(*slide);
    m_list->setCurrentItem(item, QItemSelectionModel::ClearAndSelect);
    m_list->scrollToItem(item);
    m_list->setUpdatesEnabled(true);
    return true;
}

// The entry is appended to the list, which owns it. Its label is its place in the list, not the
// slide's number: the third entry reads "No.３". The 20 extra pixels of icon height leave room for
// the caption band under the thumbnail.
QListWidgetItem* cLVWFlashThumb::AddThumbItem(const cGroupItem& slide) {
    m_list->setIconSize(QSize(ThumbAreaX, ThumbAreaY + 20));
    auto* item = new QListWidgetItem(m_images.value(QStringLiteral("i") + slide.Key()),
                                     QStringLiteral("No.") + fullWidthNumber(m_list->count() + 1), m_list);
    item->setData(kKeyRole, QStringLiteral("l") + slide.Key());
    item->setData(kTagRole, slide.Tag());
    item->setToolTip(slide.Name());
    return item;
}

// With images false the icons are kept, which lets OrderChange rebuild the entries without reading
// the picture files again.
void cLVWFlashThumb::ClearThumbItems(bool images) {
    if (images)
        m_images.clear();
    if (m_list)
        m_list->clear();
}

// Takes a slide off the list in one of two ways, depending on its Action. The list entries are not
// touched, so the caller has to rebuild them.
bool cLVWFlashThumb::DropThumb(const QString& key, const QString& path) {
    cGroupItems& slides = m_thumbs->GroupItems();
    const auto slide = slides.Item(key);
    slide->setAction(slide->Action() | 4);
    const bool mine = insideStore(path);
    // Bit 4 is already set here, so 4 or 5 means a slide without bit 2, while an added slide has 6
    // or 7.
    if (slide->Action() < 6) {
        // Loaded from the saved list: hidden until the list is saved, its file put aside.
        const QString aside = folderOf(path) + QStringLiteral("___") + fileNameOf(path);
        slide->setValue(aside);
        // A file already standing under the put-aside name is kept and the rename left out.
        if (mine && !QFileInfo::exists(AppEnv::nativePath(aside)))
            QFile::rename(AppEnv::nativePath(path), AppEnv::nativePath(aside));
    } else {
        slides.Remove(key);
        if (mine) {
            const QString native = AppEnv::nativePath(path);
            // A read-only file cannot be removed on Windows, so the owner's write right is added
            // first.
            QFile::setPermissions(native, QFile::permissions(native) | QFile::WriteOwner);
            QFile::remove(native);
        }
    }
    return true;
}

// Drops every selected slide, after a question whose default answer is No unless messageOff is
// set. False when nothing is selected or the question is not answered with Yes.
bool cLVWFlashThumb::Delete(bool messageOff) {
    QListWidgetItem* now = current();
    if (!now)
        return false;
    m_list->scrollToItem(now);
    if (!messageOff &&
        MsgBox::show(QStringLiteral("選択されているファイルを削除します　よろしいですか？"),
                     MsgBox::vbYesNo | MsgBox::vbQuestion | MsgBox::vbDefaultButton2) != MsgBox::vbYes)
        return false;
    WaitPointer wait;
    // The first selected row is remembered for the selection afterwards. The keys are collected
    // now because Refresh deletes the items that hold them.
    int first = -1;
    QStringList keys;
    for (int i = 0; i < m_list->count(); ++i) {
        if (!m_list->item(i)->isSelected())
            continue;
        if (first < 0)
            first = i;
        keys << m_list->item(i)->data(kKeyRole).toString().mid(1);
    }
    for (const QString& key : keys) {
        const QString file = m_thumbs->GroupItems().Item(key)->Value().toString();
        if (QFileInfo::exists(AppEnv::nativePath(file)) && !DropThumb(key, file))
            return false;
    }
    emit Processing();
    m_thumbs->GroupItems().Relocate(true);
    Refresh(false);
    m_list->setUpdatesEnabled(false);
    // The entry that moved up into the first deleted row is selected, or the last one left.
    // Deleting rows 3 and 4 of five (counted from 0) leaves three entries, so row 2 is chosen; an
    // empty list gives -1 and no selection.
    const int at = qMin(first, Count() - 1);
    if (at >= 0) {
        m_list->clearSelection();
        m_list->setCurrentRow(at, QItemSelectionModel::ClearAndSelect);
        m_list->scrollToItem(m_list->item(at));
    }
    emit ProcessComplete();
    emit ThumbChangeCount(Count());
    m_list->setUpdatesEnabled(true);
    return true;
}

// Works on every entry shown, selected or not; slides that are already hidden have no entry and
// stay as they are. The list must be set.
bool cLVWFlashThumb::Clear() {
    if (MsgBox::show(QStringLiteral("登録した画像ファイルを全てクリアします　よろしいですか？"),
                     MsgBox::vbYesNo | MsgBox::vbExclamation | MsgBox::vbDefaultButton2) != MsgBox::vbYes)
        return false;
    WaitPointer wait;
    QStringList keys;
    for (int i = 0; i < m_list->count(); ++i)
        keys << m_list->item(i)->data(kKeyRole).toString().mid(1);
    for (const QString& key : keys) {
        const QString file = m_thumbs->GroupItems().Item(key)->Value().toString();
        if (!file.isEmpty() && QFileInfo::exists(AppEnv::nativePath(file)) && !DropThumb(key, file))
            return false;
    }
    Refresh(false);
    emit ThumbChangeCount(Count());
    return true;
}

// Puts a new picture in the place of the selected slide. The new one is a slide of its own with a
// new key and takes over the old one's order.
bool cLVWFlashThumb::Change(const QString& fileName, std::int32_t number, std::int32_t useNumber, const QString& drawText) {
    QListWidgetItem* now = current();
    if (!now)
        return false;
    bool changed = false;
    try {
        // The entry at the list's top left stays there (the anchor keeps the scroll place).
        QListWidgetItem* anchorItem = m_list->itemAt(QPoint(12000 / (TwipsPerPixel > 0 ? TwipsPerPixel : 15), 0));
        // The tag is kept instead of the item, because Refresh deletes all items, the selected one
        // included.
        const QString anchor = anchorItem ? anchorItem->data(kTagRole).toString() : QString();
        cGroupItems& slides = m_thumbs->GroupItems();
        const QString oldKey = now->data(kKeyRole).toString().mid(1);
        const auto old = slides.Item(oldKey);
        // Both values must be read before DropThumb, which sets bit 4 in Action and may take the
        // slide out of the collection.
        const qint32 order = old->Order();
        const qint32 action = old->Action();
        // The new picture is copied in first: a copy that fails leaves the old slide, its
        // flags and its file as they were.
        const QString path = number <= 0 ? MakeRegName(fileName)
                                         : MakeRegName(folderOf(fileName) + QString::number(number) + QStringLiteral(".jpg"));
        const QString target = AppEnv::nativePath(path);
        QFile::remove(target);
        if (!QFile::copy(AppEnv::nativePath(fileName), target))
            throw VbError(53, QStringLiteral("ファイルが見つかりません。"), QStringLiteral("cLVWFlashThumb.Change"));
        DropThumb(oldKey, old->Value().toString());
        const QString key = QString::number(slides.MaxProperty(2) + 1);
        const auto slide = slides.Add(key, QString());
        slide->setNumber(number);
        slide->setUsing(useNumber);
        slide->setName(drawText);
        slide->setTag(fileNameOf(path));
        slide->setValue(path);
        slide->setOrder(order);
        // Bits 1 and 2 of the old slide are carried over, the hidden bit 4 is not, and bit 2 is
        // set in any case. An old Action of 1 passes on 1 and, with bit 2, marks a replacement
        // that DropThumb would later remove outright.
        slide->setAction(slide->Action() | (action & 3) | 2);
        slides.Replace(true);
        slides.Relocate(true);
        Refresh(false);
        m_list->setUpdatesEnabled(false);
        m_list->clearSelection();
        // Refresh hides a slide whose thumbnail cannot be made. Then there is no entry to select
        // and ThumbChange is not raised.
        if (QListWidgetItem* item = itemOfTag(slide->Tag())) {
            // No anchor is used when the top entry was the replaced one, since its old tag is no
            // longer listed; the view then scrolls to the new entry.
            QListWidgetItem* keep = anchor.isEmpty() || anchor == slide->Tag() ? nullptr : itemOfTag(anchor);
            if (keep)
                m_list->scrollToItem(keep, QAbstractItemView::PositionAtTop);
            m_list->setCurrentItem(item, QItemSelectionModel::ClearAndSelect);
            if (!keep)
                m_list->scrollToItem(item);
            emit ThumbChange(key, item->text(), slide->Tag());
        }
        m_list->setUpdatesEnabled(true);
        changed = true;
    } catch (const AppError& e) {
        errorBox(e);
    }
    backToProgramFolder();
    return changed;
}

// Rebuilds the entries after the slides' order values have changed, which also renumbers the
// labels. Nothing happens with several entries selected or an empty list.
void cLVWFlashThumb::OrderChange() {
    if (IsMultiSelected() || Count() == 0)
        return;
    // Read before the entries are cleared, because clearing also ends the selection.
    const QString key = selected();
    m_list->setUpdatesEnabled(false);
    m_thumbs->GroupItems().Replace(true);
    m_thumbs->GroupItems().Relocate(true);
    ClearThumbItems(false);
    for (const auto& slide : m_thumbs->GroupItems())
        if (slide->Action() < 4)
            AddThumbItem(*slide);
    setSelected(key);
    m_list->setUpdatesEnabled(true);
}

// Rebuilds icons and entries from the collection and reads every shown slide's file again.
// CreateThumb shows its own message for a file it cannot read. Without keepPos nothing is selected
// afterwards, so Delete and Change select for themselves.
void cLVWFlashThumb::Refresh(bool keepPos) {
    if (!m_list || !m_thumbs)
        return;
    WaitPointer wait;
    m_list->setUpdatesEnabled(false);
    QString keptTag;
    QString anchorTag;
    if (keepPos) {
        if (QListWidgetItem* item = current())
            keptTag = item->data(kTagRole).toString();
        anchorTag = tagAtAnchor();
    }
    ClearThumbItems(true);
    // Switches off the advice about portrait pictures, which is meant for newly chosen files.
    bool quiet = false;
    for (const auto& slide : m_thumbs->GroupItems()) {
        if (slide->Action() >= 4)
            continue;
        // Page 0 shows the first image without asking; only -1 brings up the page choice.
        int page = 0;
        QImage thumb;
        if (CreateThumb(slide->Value().toString(), ThumbAreaX, ThumbAreaY, page, slide->Name(), quiet, thumb)) {
            m_images.insert(QStringLiteral("i") + slide->Key(), QIcon(QPixmap::fromImage(thumb)));
            AddThumbItem(*slide);
        } else {
            slide->setAction(slide->Action() | 4);   // dropped in memory; its file stays
        }
    }
    if (keepPos && !keptTag.isEmpty()) {
        m_list->clearSelection();
        if (QListWidgetItem* item = itemOfTag(keptTag)) {
            QListWidgetItem* anchor = anchorTag.isEmpty() ? nullptr : itemOfTag(anchorTag);
            // The view comes back at the anchor entry, the found entry selected.
            if (anchor && anchor != item)
                m_list->scrollToItem(anchor);
            // Making an entry current can scroll the view to it, so the scroll to the anchor is
            // repeated below.
            m_list->setCurrentItem(item, QItemSelectionModel::ClearAndSelect);
            if (!anchor || anchor == item)
                m_list->scrollToItem(item);
            else
                m_list->scrollToItem(anchor);
        }
    }
    m_list->setUpdatesEnabled(true);
}

QString cLVWFlashThumb::tagAtAnchor() const {
    // The entry at the point (12000, 0) twips of the list.
    const QListWidgetItem* item = m_list->itemAt(QPoint(12000 / TwipsPerPixel, 0));
    return item ? item->data(kTagRole).toString() : QString();
}

// ---- drops and keys ----

void cLVWFlashThumb::dropFiles(const QStringList& files) {
    WaitPointer wait;
    // The owner stays in front and takes no input until the drop is over, however it ends.
    const OnTopWindow onTop(m_owner);
    const DisabledWindow disabled(m_owner);
    for (const QString& file : files) {
        // Lets the window repaint between files. The owner is disabled at this point, so its user
        // input cannot start another action in the middle of the drop.
        QCoreApplication::processEvents();
        if (!IsPictureName(file))
            continue;
        // Once the limit is reached no later file can fit, so the loop ends and the message comes
        // once instead of for each file.
        if (IsCountOver())
            break;
        const QString text = baseNameOf(MakeRegName(file));
        // As in Append, -1 asks for the page of a multi-page file. A file that is refused or
        // cancelled is left out and the next one is tried.
        int page = -1;
        bool noWarning = false;
        QImage thumb;
        if (CreateThumb(file, ThumbAreaX, ThumbAreaY, page, text, noWarning, thumb) && RegisterPicture(file, page, 0, 0, text, thumb))
            emit ThumbChangeCount(Count());
    }
}

// Turns the list's raw events into this class's signals and handles dropped files and the Insert,
// Delete and Space keys. Drag and drop events end here with true; the others go on to the list,
// which still does its own selecting.
bool cLVWFlashThumb::eventFilter(QObject* watched, QEvent* event) {
    if (MouseInput::refused(watched, event))
        return QObject::eventFilter(watched, event);
    if (m_list && watched == m_list->viewport()) {
        if (event->type() == QEvent::DragEnter || event->type() == QEvent::DragMove) {
            // The cast also fits DragEnter, because QDragEnterEvent derives from QDragMoveEvent.
            auto* e = static_cast<QDragMoveEvent*>(event);
            if (e->mimeData()->hasUrls()) {
                // Copy is forced so that the program the files are dragged from does not take the
                // drop for a move.
                e->setDropAction(Qt::CopyAction);
                e->accept();
            } else {
                e->ignore();
            }
            return true;
        }
        if (event->type() == QEvent::Drop) {
            auto* e = static_cast<QDropEvent*>(event);
            if (e->mimeData()->hasUrls()) {
                QStringList files;
                // Addresses that are not local files are left out, as a picture has to be readable
                // from a path.
                for (const QUrl& url : e->mimeData()->urls())
                    if (url.isLocalFile())
                        files << url.toLocalFile();
                e->setDropAction(Qt::CopyAction);
                e->accept();
                // An exception must not pass through Qt's event delivery, so errors of the drop
                // are shown here.
                try {
                    dropFiles(files);
                } catch (const AppError& error) {
                    errorBox(error);
                }
            }
            return true;
        }
        // Packs buttons, modifier keys and position for the mouse signals. Bits 1, 2 and 4 stand
        // for left, right and middle, and for Shift, Ctrl and Alt: a left press with Shift and
        // Ctrl gives button 1 and shift 3. Positions go out in twips, so pixel 10 at 15 twips per
        // pixel becomes 150.
        const auto mouse = [this](QEvent* e, auto raise) {
            auto* m = static_cast<QMouseEvent*>(e);
            // A move has no button of its own, so the buttons held down are reported; press and
            // release report the one that changed.
            const Qt::MouseButtons buttons = e->type() == QEvent::MouseMove ? m->buttons() : Qt::MouseButtons(m->button());
            const int button = (buttons & Qt::LeftButton ? 1 : 0) | (buttons & Qt::RightButton ? 2 : 0) | (buttons & Qt::MiddleButton ? 4 : 0);
            const Qt::KeyboardModifiers k = m->modifiers();
            const int shift = (k & Qt::ShiftModifier ? 1 : 0) | (k & Qt::ControlModifier ? 2 : 0) | (k & Qt::AltModifier ? 4 : 0);
            raise(button, shift, float(m->position().x() * TwipsPerPixel), float(m->position().y() * TwipsPerPixel));
        };
        switch (event->type()) {
        case QEvent::MouseButtonPress:
            // The click watcher has to see the press as well; its answer is used at the release.
            m_clicks.isClick(watched, event);
            mouse(event, [this](int b, int k, float x, float y) { emit MouseDown(b, k, x, y); });
            break;
        case QEvent::MouseMove: {
            const QListWidgetItem* over = m_list->itemAt(static_cast<QMouseEvent*>(event)->position().toPoint());
            // The tooltip is set on the list itself and follows the entry under the pointer; over
            // empty space it is cleared.
            m_list->setToolTip(over ? over->toolTip() : QString());
            mouse(event, [this](int b, int k, float x, float y) { emit MouseMove(b, k, x, y); });
            break;
        }
        case QEvent::MouseButtonRelease: {
            auto* m = static_cast<QMouseEvent*>(event);
            // MouseUp comes before Click, and Click before ThumbClick. Every button but the right
            // one is reported as 1.
            emit MouseUp(m->button() == Qt::RightButton ? 2 : 1);
            if (m_clicks.isClick(watched, event)) {
                // A click anywhere on the list; on a thumbnail also ThumbClick.
                emit Click();
                // The pointer must be over a thumbnail, but the signal carries the selected entry
                // as current() gives it; with nothing selected it is not raised.
                if (m_list->itemAt(m->position().toPoint()))
                    if (QListWidgetItem* item = current())
                        emit ThumbClick(selected(), item->text(), item->data(kTagRole).toString());
            }
            break;
        }
        case QEvent::MouseButtonDblClick:
            m_clicks.isClick(watched, event);
            if (ClickWatch::isDblClick(watched, event))
                emit DblClick();
            break;
        default: break;
        }
    }
    if (m_list && watched == m_list && event->type() == QEvent::KeyPress)
        emit KeyDown(static_cast<QKeyEvent*>(event)->key());
    // The keys act on release, and KeyUp follows once the action, including its dialogs, is over.
    // Space counts as a double click.
    if (m_list && watched == m_list && event->type() == QEvent::KeyRelease) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Insert) {
            bool noWarning = false;
            Append(QString(), 0, 0, QString(), noWarning);
        } else if (key == Qt::Key_Delete) {
            Delete(false);
        } else if (key == Qt::Key_Space) {
            emit DblClick();
        }
        emit KeyUp(key);
    }
    return QObject::eventFilter(watched, event);
}

// ---- slide pictures ----

bool cLVWFlashThumb::CreateThumb(const QString& picture, QSize area, QImage& slide) const {
    // The silent form: it shows no message, reads the first image only and adds no caption band.
    // False when the picture cannot be read.
    QImage source;
    if (!PictureFile::read(AppEnv::nativePath(picture), 0, source) || source.isNull())
        return false;
    // Fitted into the area with the aspect kept; a picture smaller both ways keeps its size.
    int w = source.width();
    int h = source.height();
    // At least one side reaches the area here, so the factor is at most 1 and nothing is enlarged.
    // A 1600 x 1200 picture in a 400 x 240 area has the factors 0.25 and 0.2; 0.2 gives 320 x 240,
    // drawn 40 pixels from the left.
    if (!(w < area.width() && h < area.height())) {
        const double factor = qMin(double(area.width()) / w, double(area.height()) / h);
        w = int(std::nearbyint(w * factor));
        h = int(std::nearbyint(h * factor));
    }
    slide = QImage(area, QImage::Format_RGB32);
    // The layers are black, then the background picture stretched over the area, then the picture.
    // A missing or unreadable background just leaves the black.
    slide.fill(Qt::black);
    QPainter painter(&slide);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    QImage background;
    if (!BackgroundFile.isEmpty() && PictureFile::read(AppEnv::nativePath(BackgroundFile), 0, background) && !background.isNull())
        painter.drawImage(QRect(QPoint(0, 0), area), background);
    painter.drawImage(QRect((area.width() - w) / 2, (area.height() - h) / 2, w, h), source);
    return true;
}

// Draws the thumbnail and is also the check a picture passes before it is registered. pageNo goes
// both ways: -1 asks for a page when the file has several, 0 takes the first, a higher number is
// read directly, and the page asked for is handed back. Each exit makes the program folder current
// again.
bool cLVWFlashThumb::CreateThumb(const QString& fileName, int areaX, int areaY, int& pageNo, const QString& caption,
                                 bool& messageOn, QImage& slide) const {
    const auto readFailed = [] {
        MsgBox::show(QStringLiteral("画像の読み取りに失敗しました"), MsgBox::vbCritical);
        backToProgramFolder();
        return false;
    };
    QImage source;
    int pages = 0;
    int error = 0;
    // The first image is read in any case, because this also tells how many pages the file has.
    if (!cImageKit::ReadPage(fileName, 0, source, pages, error)) {
        if (error == PictureFile::DecodeFailed)
            MsgBox::show(QStringLiteral("ファイルオープン時にエラーが発生しました。\nエラーコード：") + QString::number(error),
                         MsgBox::vbCritical);
        return readFailed();
    }
    if (pages > 1 && pageNo == -1) {
        // A negative answer means no page was chosen; the picture is then given up without a
        // message.
        pageNo = cImageKit::ChoosePage(fileName);
        if (pageNo < 0) {
            backToProgramFolder();
            return false;
        }
    }
    if (pages > 1 && pageNo > 0 && !cImageKit::ReadPage(fileName, pageNo, source, pages, error)) {
        // A chosen image that cannot be opened ends without a word; one that opens but
        // cannot be loaded is told.
        if (error == PictureFile::DecodeFailed)
            MsgBox::show(QStringLiteral("ファイルオープン時にエラーが発生しました。\nエラーコード：") + QString::number(error),
                         MsgBox::vbCritical);
        backToProgramFolder();
        return false;
    }
    if (source.width() <= 0 || source.height() <= 0) {
        MsgBox::show(QStringLiteral("画像サイズの大きさが1ピクセルよりも小さい画像は取得できません。"), MsgBox::vbExclamation);
        backToProgramFolder();
        return false;
    }
    // The limit applies to the source before scaling: 4096 pixels are accepted, 4097 refused.
    if (source.width() > 4096 || source.height() > 4096) {
        MsgBox::show(QStringLiteral("画像サイズの大きさが4096ピクセルを超える画像は取得できません。"), MsgBox::vbExclamation);
        backToProgramFolder();
        return false;
    }
    // messageOn belongs to the caller and is cleared once the advice was shown, so a caller that
    // keeps passing the same variable shows it once. The picture is accepted either way.
    if (source.width() < source.height() && messageOn) {
        MsgBox::show(QStringLiteral("選択の画像は縦長の画像です。表示デザイン上、横長の画像を推奨します。\n\n(このメッセージは起動時に1回だけ表示されます。)"),
                     MsgBox::vbExclamation);
        messageOn = false;
    }
    int w = source.width();
    int h = source.height();
    if (!(w < areaX && h < areaY)) {
        const double factor = qMin(double(areaX) / w, double(areaY) / h);
        w = int(std::nearbyint(w * factor));
        h = int(std::nearbyint(h * factor));
    }
    QFont font = QApplication::font();
    font.setPointSize(11);
    // The caption gets a strip below the picture area, so it covers nothing. With an area height
    // of 120 and a font height of 17 the image is 138 high; without a caption it is exactly the
    // area.
    const int band = caption.isEmpty() ? 0 : QFontMetrics(font).height() + 1;
    slide = QImage(areaX, areaY + band, QImage::Format_RGB32);
    slide.fill(Qt::black);
    {
        QPainter painter(&slide);
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        QImage background;
        if (!BackgroundFile.isEmpty() && PictureFile::read(AppEnv::nativePath(BackgroundFile), 0, background) &&
            !background.isNull())
            painter.drawImage(QRect(0, 0, areaX, areaY), background);
        painter.drawImage(QRect((areaX - w) / 2, (areaY - h) / 2, w, h), source);
        if (band > 0) {
            painter.setFont(font);
            painter.setPen(Qt::white);
            painter.drawText(QRect(1, areaY, areaX - 1, band), Qt::AlignLeft | Qt::AlignVCenter, caption);
        }
    }
    backToProgramFolder();
    return true;
}

// A full slide is a thumbnail without caption: the size limits and error messages of CreateThumb
// apply, while page choice and portrait advice are off.
bool cLVWFlashThumb::CreateSlide(const QString& fileName, QSize area, QImage& slide) const {
    int page = 0;
    bool portraitWarning = false;
    return CreateThumb(fileName, area.width(), area.height(), page, QString(), portraitWarning, slide);
}

// Creates the target folder if needed and writes the slide as baseline JPEG. Failures leave as
// exceptions, unlike SaveJpegFromFile, which answers false.
void cLVWFlashThumb::SaveJpegFromPicture(const QImage& slide, const QString& path) const {
    const QString target = AppEnv::nativePath(path);
    QDir().mkpath(QFileInfo(target).absolutePath());
    const QString source = QStringLiteral("cLVWFlashThumb.SaveJpegFromPicture");
    // A slide that gives no JPEG would be listed by the slideshow without its picture.
    if (!saveSlideJpeg(slide, target, false, source))
        throw VbError(481, QStringLiteral("スライド画像をJPEG形式に変換できませんでした。") + path, source);
}

namespace {
// One encoder for the whole process, created empty at first use. While it is empty encodeJpeg uses
// JpegWriter.
cLVWFlashThumb::JpegEncoder& encoderForTests() {
    static cLVWFlashThumb::JpegEncoder encoder;
    return encoder;
}
} // namespace

// The encoder stays in force for every instance until another is set; an empty one brings
// JpegWriter back.
void cLVWFlashThumb::setJpegEncoderForTests(JpegEncoder encoder) { encoderForTests() = std::move(encoder); }

QByteArray cLVWFlashThumb::encodeJpeg(const QImage& image, const JpegWriter::Options& options) {
    if (const JpegEncoder& encoder = encoderForTests())
        return encoder(image, options);
    return JpegWriter::encode(image, options);
}

// Converts one page of a picture file into a JPEG in the store. It shows no message: an unreadable
// page, a failed encoding and a file that cannot be written all give false, and RegisterPicture
// then stops before it adds a slide.
bool cLVWFlashThumb::SaveJpegFromFile(const QString& fileName, int page, const QString& path) const {
    QImage source;
    int pages = 0;
    int error = 0;
    if (!cImageKit::ReadPage(fileName, page, source, pages, error) || source.isNull())
        return false;
    const QString target = AppEnv::nativePath(path);
    QDir().mkpath(QFileInfo(target).absolutePath());
    try {
        // A progressive JPEG stays progressive; every other source is written baseline.
        if (!saveSlideJpeg(PictureFile::onWhite(source), target, progressiveJpeg(AppEnv::nativePath(fileName)),
                           QStringLiteral("cLVWFlashThumb.SaveJpegFromFile")))
            return false;
    } catch (const AppError&) {
        return false;
    }
    return true;
}
