// fTouMast: the five building photos 写真1 to 写真5 (picGazou(4) to picGazou(8)). Each box
// shows its photo file, as a photo icon with the file name or as a preview of the
// picture, and keeps up with the file: every tick of tmrInterval compares the file's
// time with the one the box shows (its Tag) and draws again only when the file is newer,
// so an unchanged photo is never decoded twice. A click (press and release on the box)
// opens the image dialog on the photo, or lets the user pick one; a local picture file
// dropped on a box is opened in the dialog to be saved as the photo (an occupied box asks
// first). The photo files lie where their stored publish flags (PhotoHpFlagsLoaded) say.

#include <QApplication>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileInfo>
#include <QScopeGuard>
#include <QImageReader>
#include <QLabel>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>
#include <QTimer>
#include <QUrl>

#include "building/fTouMast.h"
#include "core/config/ConfigSetting.h"
#include "core/config/SettingsFile.h"
#include "core/config/SettingsPaths.h"
#include "core/shellkt/mShellKt_buildings.h"
#include "image/viewer/dImageViewExRequest.h"
#include "maintenance/mDbUtilities.h"
#include "platform/db/Database.h"
#include "platform/controls/MouseInput.h"
#include "platform/controls/VbCheckBox.h"
#include "platform/controls/VbTextBox.h"
#include "platform/dialogs/MessageService.h"
#include "platform/os/AppEnv.h"
#include "platform/vb/VbConvert.h"

namespace {

// Slots are control indexes, not photo numbers. Slot 6 is the label 写真3 and entry 2 of
// PhotoHpFlagsLoaded, so a change of the first slot shifts both.
constexpr int kFirstSlot = 4;
constexpr int kLastSlot = 8;
// The picture types a photo may be made from (the image kit's list).
const QStringList kImageExtensions = {u"jpg"_qs, u"jpeg"_qs, u"bmp"_qs, u"png"_qs, u"pcx"_qs,
                                      u"fpx"_qs, u"tif"_qs,  u"tiff"_qs, u"gif"_qs};

// A 32 x 32 photo icon: a framed landscape.
QPixmap photoIcon() {
    QPixmap icon(32, 32);
    icon.fill(Qt::transparent);
    QPainter p(&icon);
    p.setPen(QColor(60, 60, 60));
    p.setBrush(QColor(200, 230, 255));
    p.drawRect(1, 4, 29, 23);
    p.setBrush(QColor(80, 160, 80));
    p.drawPolygon(QPolygon({QPoint(3, 25), QPoint(12, 13), QPoint(18, 20), QPoint(22, 16), QPoint(28, 25)}));
    p.setBrush(QColor(255, 200, 0));
    p.drawEllipse(QPoint(23, 10), 3, 3);
    return icon;
}

QLabel* photoBox(const fTouMast* w, int slot) { return w->ctl<QLabel>(u"picGazou"_qs, slot); }

} // namespace

void fTouMast::PhotoBoxesConnect() {
    for (int slot = kFirstSlot; slot <= kLastSlot; ++slot) {
        QLabel* box = photoBox(this, slot);
        if (box == nullptr)
            continue;
        box->setAcceptDrops(true);
        // Without tracking, Qt sends mouse moves only while a button is down, and photoEvent could
        // not put back the hover frame.
        box->setMouseTracking(true);
        box->setAlignment(Qt::AlignCenter);
        box->installEventFilter(this);
    }
    if (auto* mode = ctl<VbCheckBox>(u"chkButtonImage"_qs))
        // A value set by code (the stored mode at opening) switches the caption too.
        connect(mode, &QCheckBox::toggled, this, [this] { chkButtonImage_Click(); });
}

// Returns -1 for any object that is not one of the photo boxes; photoEvent uses this to leave
// foreign events alone.
int fTouMast::photoSlotOf(const QObject* watched) const {
    for (int slot = kFirstSlot; slot <= kLastSlot; ++slot)
        if (watched == photoBox(this, slot))
            return slot;
    return -1;
}

// The slot must lie between 4 and 8, as it indexes the flag array directly. The building number
// comes from the box at the moment of the call, so the path follows the building shown.
QString fTouMast::photoPath(int slot) const {
    const qint64 touNo = qint64(VbConvert::Val(ctl<VbTextBox>(u"txtTouNo"_qs)->text()));
    return AppEnv::nativePath(
        mShellKt::GetTouPicturePath(std::int32_t(touNo), slot, PhotoHpFlagsLoaded[std::size_t(slot - kFirstSlot)]));
}

void fTouMast::TouPhotoShow() {
    // The timer rests during the pass and is started anew at the end. The 200 ms thus count from
    // the end of one pass, and a slow picture does not make ticks pile up.
    if (m_tmrInterval != nullptr)
        m_tmrInterval->stop();
    const QString numberText = ctl<VbTextBox>(u"txtTouNo"_qs)->text();
    const qint64 touNo = numberText.isEmpty() ? 0 : qint64(VbConvert::Val(numberText));
    for (int slot = kFirstSlot; slot <= kLastSlot; ++slot) {
        QLabel* box = photoBox(this, slot);
        if (box == nullptr)
            continue;
        // Each box starts disabled and is enabled again only when a building is loaded. The
        // label's colour and the saved state below both depend on this.
        box->setEnabled(false);
        // With no building, or one that could not be read, the Tag and the stored picture are
        // dropped, so the next building does not start with this one's photos.
        if (touNo <= 0 || TouReadFailed) {
            box->setFrameShape(QFrame::NoFrame);
            box->setProperty("Tag", QString());
            m_photoPictures.remove(slot);
        } else {
            const QString path = photoPath(slot);
            const QString shown = box->property("Tag").toString();
            if (QFileInfo(path).isFile()) {
                // When no time can be read, the time already shown takes its place. The comparison
                // then finds nothing newer, and a box that has a picture keeps it.
                QString time = mShellKt::TouGetUpdateTime(path);
                if (time.isEmpty())
                    time = shown;
                // The times are compared as text, which relies on TouGetUpdateTime giving a form
                // that sorts in time order.
                if (shown.isEmpty() || time > shown) {
                    TouPhotoDraw(path, slot, time);
                    box->setProperty("Tag", time);
                    // Clearing the state forces the repaint below. After a change between icon and
                    // preview the file's time, and so the state text, can be the same as before,
                    // and the new picture would otherwise never reach the box.
                    box->setProperty("LabelState", QVariant());
                }
            } else {
                box->setProperty("Tag", QString());
                m_photoPictures.remove(slot);
            }
            box->setEnabled(true);
        }
        // The box is painted again only when what it shows changed.
        const QString tag = box->property("Tag").toString();
        // The state joins the enabled flag and the Tag: "0|" is a disabled box, "1|" an enabled
        // box without a photo, and "1|" with a time a box showing that photo.
        const QString state = QString::number(int(box->isEnabled())) + u'|' + tag;
        if (box->property("LabelState").toString() != state || box->pixmap().isNull()) {
            TouPhotoLabel(slot, !tag.isEmpty(), tag.isEmpty() ? QPixmap() : m_photoPictures.value(slot));
            box->setProperty("LabelState", state);
        }
    }
    if (m_tmrInterval != nullptr)
        m_tmrInterval->start(200);
}

// Draws into m_photoPictures and not onto the box. TouPhotoShow then passes the stored picture to
// TouPhotoLabel, which adds the caption and displays it.
void fTouMast::TouPhotoDraw(const QString& path, int slot, const QString& time) {
    QLabel* box = photoBox(this, slot);
    // A box that has no size yet gets a stand-by size, since a painter cannot work on an empty
    // pixmap. TouPhotoLabel uses the same size.
    const QSize size = box->size().isEmpty() ? QSize(80, 61) : box->size();
    QPixmap picture(size);
    picture.fill(Qt::white);
    QPainter p(&picture);
    const bool preview = ctl<VbCheckBox>(u"chkButtonImage"_qs)->isChecked();
    // The first ten characters of the time text are taken as its date part.
    const QString date = time.left(10);
    QFont font = p.font();
    font.setPointSize(9);
    font.setBold(false);
    p.setFont(font);
    const int line = p.fontMetrics().height();
    if (preview) {
        QImageReader reader(path);
        // Turns the picture as the orientation stored in the file asks, so photos taken upright do
        // not lie on their side.
        reader.setAutoTransform(true);
        const QImage image = reader.read();
        // The picture is stretched to the whole box without keeping its proportions. A file that
        // cannot be decoded leaves the white ground, and the date band is still drawn.
        if (!image.isNull())
            p.drawImage(QRect(QPoint(0, 0), size), image);
        if (Setting.ImageDateDisp != 0) {
            const QRect band(0, size.height() - line, size.width(), line);
            p.fillRect(band, Qt::black);
            p.setPen(Qt::white);
            p.drawText(band, Qt::AlignCenter, date);
        }
    } else {
        // Example for a box of 80 x 61 with the date on: x is 24 and y is 14 - 8 = 6. The icon is
        // drawn from height 4, and the caption gets the area from 39 down, 22 high, for the file
        // name and the date below it. The shift of 8 makes room for that second line.
        const int x = (size.width() - 32) / 2;
        const int y = (size.height() - 32) / 2 - (Setting.ImageDateDisp == 1 ? 8 : 0);
        p.drawPixmap(x, y - 2, photoIcon());
        p.setPen(Qt::black);
        QString caption = QFileInfo(path).fileName().toLower();
        if (Setting.ImageDateDisp == 1)
            caption += u'\n' + date;
        p.drawText(QRect(0, y + 33, size.width(), size.height() - y - 33), Qt::AlignHCenter | Qt::AlignTop, caption);
    }
    // The painter must be finished before the pixmap is stored in the map.
    p.end();
    m_photoPictures[slot] = picture;
    ++m_photoDraws;
}

void fTouMast::TouPhotoLabel(int slot, bool hasPhoto, const QPixmap& picture) {
    QLabel* box = photoBox(this, slot);
    const QSize size = box->size().isEmpty() ? QSize(80, 61) : box->size();
    // Painting works on a copy, as QPixmap detaches when a painter opens on it. The stored picture
    // stays without a label, so a later repaint does not draw one label over another.
    QPixmap shown = picture.isNull() ? QPixmap(size) : picture;
    if (picture.isNull()) {
        shown.fill(box->palette().color(QPalette::Window));
        m_photoPictures.remove(slot);
    }
    QPainter p(&shown);
    QFont font = p.font();
    font.setPointSize(12);
    font.setBold(true);
    p.setFont(font);
    const QString label = u"写真"_qs + QString::number(slot - kFirstSlot + 1);
    const QRect text = p.fontMetrics().boundingRect(label);
    // A white patch just larger than the text keeps the label readable on a dark photo. The text
    // is drawn twice, black and one pixel off as a shadow, then in colour on top.
    p.fillRect(QRect(0, 0, text.width() + 1, text.height() + 1), Qt::white);
    const QPoint base(0, p.fontMetrics().ascent());
    p.setPen(Qt::black);
    p.drawText(base + QPoint(1, 1), label);
    // White means disabled, green a photo present, yellow an empty box that can take one.
    p.setPen(!box->isEnabled() ? QColor(Qt::white) : hasPhoto ? QColor(0, 255, 0) : QColor(255, 255, 0));
    p.drawText(base, label);
    p.end();
    box->setPixmap(shown);
}

// Mind the negative sense: false means the name looks like a picture. Only the name is examined,
// without regard to case; the file is not opened here.
bool fTouMast::IsNotImageFile(const QString& fileName) {
    for (const QString& extension : kImageExtensions)
        if (fileName.contains(u'.' + extension, Qt::CaseInsensitive))
            return false;
    return true;
}

// Each slot has its own entry under its control index, so slot 5 reads ImgFdr5.
QString fTouMast::PhotoFolderRead(int slot) const {
    return SettingsFile(SettingsPaths::userFile(u"SysEnv.ini"_qs))
        .readText(u"TouImageFolder"_qs, u"ImgFdr"_qs + QString::number(slot));
}

void fTouMast::PhotoFolderSave(int slot, const QString& folder) {
    SettingsFile env(SettingsPaths::userFile(u"SysEnv.ini"_qs));
    // With this mode on, one folder is written to all five entries, so the next pick starts there
    // whichever box is clicked.
    if (Setting.FolderRegMode != 0) {
        for (int i = kFirstSlot; i <= kLastSlot; ++i)
            env.write(u"TouImageFolder"_qs, u"ImgFdr"_qs + QString::number(i), folder);
    } else {
        env.write(u"TouImageFolder"_qs, u"ImgFdr"_qs + QString::number(slot), folder);
    }
}

// Nothing is drawn here. Emptying the Tags makes TouPhotoShow take every existing photo for a new
// one, and its next pass draws them in the chosen style.
void fTouMast::chkButtonImage_Click() {
    auto* mode = ctl<VbCheckBox>(u"chkButtonImage"_qs);
    mode->setText(mode->isChecked() ? u"プレビュー"_qs : u"アイコン"_qs);
    for (int slot = kFirstSlot; slot <= kLastSlot; ++slot)
        if (QLabel* box = photoBox(this, slot))
            box->setProperty("Tag", QString());
}

// Three cases: a dropped file is opened to be saved under the slot's path, an existing photo is
// opened for editing, and an empty slot lets the user pick a file for that path. The result tells
// whether the dialog was opened, not whether a photo was saved.
bool fTouMast::openPhotoDialog(int slot, const QString& dropped) {
    // The window's hourglass from here until the dialog is done; the dialog has its own
    // pointer. The normal pointer again on every way out.
    setCursor(Qt::WaitCursor);
    const auto normal = qScopeGuard([this] { unsetCursor(); });
    const qint64 touNo = qint64(VbConvert::Val(ctl<VbTextBox>(u"txtTouNo"_qs)->text()));
    const QString path = photoPath(slot);
    const bool exists = QFileInfo(path).isFile();
    const QString temp = AppEnv::nativePath(AppEnv::appPath(u"Temp\\"_qs));
    dImageViewExRequest r;
    if (!dropped.isEmpty()) {
        r.entry = dImageViewExRequest::Entry::ExtendOpenDlg;
        r.FileName = dropped;
        r.SaveFileName = path;
    } else if (exists) {
        r.entry = dImageViewExRequest::Entry::ExtendViewDlg;
        r.FileName = path;
        r.Edit = true;
    } else {
        r.entry = dImageViewExRequest::Entry::ExtendOpenDlg;
        r.SaveFileName = path;
    }
    r.Owner = this;
    r.SystemDataFile = SettingsPaths::sysDatFile();
    r.Edition = u"C"_qs;
    r.Symbol = Syubetu;
    r.Number = qint32(touNo);
    r.ImgIndex = slot;
    r.Class = 0;
    r.ImgUpload = PhotoHpFlagsLoaded[std::size_t(slot - kFirstSlot)];
    r.ImgMember = 0;
    r.TempDirectory = temp;
    r.MailType = ConfigSetting.OutlookMode;
    // The remembered folder matters only when the user picks a file. A dropped one already has its
    // place, so the program's Temp folder is used, as it is when no folder is remembered.
    const QString start = dropped.isEmpty() ? PhotoFolderRead(slot) : QString();
    r.InitDirectory = r.OutputDirectory = start.isEmpty() ? temp : start;
    // A drop does not look at the setting but reuses the value of the last opening by click, which
    // is kept in m_photoAllowAllFiles.
    r.AllowAllFiles = dropped.isEmpty() ? Setting.ImageAllFiles == 0 : m_photoAllowAllFiles;
    m_photoAllowAllFiles = r.AllowAllFiles;
    QString folder;
    // The callback writes to a local variable by reference, so it may run only while this function
    // is still active, that is, during the open call below.
    r.Done = [&folder](const dImageViewExResult& result) { folder = result.Directory; };
    setEnabled(false);
    QWidget* opened = nullptr;
    // The request is moved away here; nothing may read r after this line.
    const bool shown = WindowRegistry::open(FeatureRequest{.menu = this}, std::move(r), opened);
    setEnabled(true);
    show();
    // The folder is remembered only after a pick for an empty slot. Viewing an existing photo or
    // dropping a file leaves the user's last picking folder as it was.
    if (!exists && dropped.isEmpty() && !folder.isEmpty())
        PhotoFolderSave(slot, folder);
    return shown;
}

void fTouMast::SetTouUpdateTime(qint32 building) {
    ldb::Database db;
    mDbUtilities::SetTouUpdateTime(building, 1, db);
}

void fTouMast::picGazou_Click(int slot) {
    // Moves the focus out of the field being edited before its number is read and the dialog
    // opens.
    if (auto* focus = ctl(u"txtDmyFocus"_qs, slot))
        focus->setFocus();
    // The photo's path is built from the building number, so without one there is no place to save
    // to.
    if (ctl<VbTextBox>(u"txtTouNo"_qs)->text().isEmpty()) {
        MsgBox::show(u"棟番号が未設定です！！"_qs, MsgBox::vbCritical, u"画像呼出"_qs, this);
        return;
    }
    openPhotoDialog(slot, QString());
}

void fTouMast::picGazou_Drop(int slot, const QString& file) {
    if (auto* focus = ctl(u"txtDmyFocus"_qs, slot))
        focus->setFocus();
    setEnabled(false);
    // The destructor runs on every return below, so a refused file or the answer No cannot leave
    // the window disabled or the box framed.
    struct Enable {
        fTouMast* w;
        QLabel* box;
        ~Enable() {
            if (box)
                box->setFrameShape(QFrame::NoFrame);
            w->setEnabled(true);
        }
    } enable{this, photoBox(this, slot)};
    // The file type is tested again because the Drop event does not test it; it passes on the
    // first local file it is given.
    if (IsNotImageFile(file) || ctl<VbTextBox>(u"txtTouNo"_qs)->text().isEmpty())
        return;
    // The second button is the default, so pressing Enter without reading keeps the existing
    // photo.
    if (QFileInfo(photoPath(slot)).isFile()
        && MsgBox::show(u"既に画像が存在します。上書きしてよろしいですか？"_qs,
                        MsgBox::vbYesNo | MsgBox::vbQuestion | MsgBox::vbDefaultButton2, u"画像読み込み"_qs, this)
               != MsgBox::vbYes)
        return;
    openPhotoDialog(slot, file);
}

// Mouse events are watched and passed on with false, so the label still gets them. Drag and drop
// events are answered here entirely and return true, so the label does not override the decision.
bool fTouMast::photoEvent(QObject* watched, QEvent* event) {
    const int slot = photoSlotOf(watched);
    if (slot < 0)
        return false;
    auto* box = static_cast<QLabel*>(watched);
    if (MouseInput::refused(box, event)) {
        // A refused event also ends a click in progress, so a press before it cannot pair with a
        // release after it.
        PhotoClickState = 0;
        return false;
    }
    switch (event->type()) {
    case QEvent::MouseButtonPress:
        if (static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
            if (auto* focus = ctl(u"txtDmyFocus"_qs, slot))
                focus->setFocus();
            // PhotoClickState collects bits: 1 for the press, 2 for the release inside the box.
            // Press and release give 3, a click. A release without a press on the box gives 2 and
            // does nothing.
            PhotoClickState |= 1;
            box->setFrameShape(QFrame::Panel);
            box->setFrameShadow(QFrame::Sunken);
        }
        return false;
    case QEvent::MouseButtonRelease: {
        const bool left = static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton;
        const bool inside = box->rect().contains(static_cast<QMouseEvent*>(event)->position().toPoint());
        box->setFrameShape(QFrame::NoFrame);
        if (left && inside) {
            PhotoClickState |= 2;
            const bool click = PhotoClickState == 3;
            PhotoClickState = 0;
            if (click)
                QTimer::singleShot(0, this, [this, slot] { picGazou_Click(slot); });
        } else {
            PhotoClickState = 0;
        }
        return false;
    }
    case QEvent::Move:
    // The hidden partner that takes the focus is kept at the box's position whenever the layout
    // moves or resizes the box.
    case QEvent::Resize:
        if (auto* focus = ctl(u"txtDmyFocus"_qs, slot))
            focus->move(box->pos());
        return false;
    case QEvent::Enter:
        box->setFrameShape(QFrame::Box);
        box->setCursor(Qt::PointingHandCursor);
        return false;
    case QEvent::MouseMove: {
        // Moves are heard outside the box too while a button holds it (the press grabs
        // the mouse): the first move outside ends the click, so a return gives none.
        const QPoint at = static_cast<QMouseEvent*>(event)->position().toPoint();
        if (box->rect().contains(at)) {
            // Brings the hover frame back after a release removed it, but not while a press is
            // pending, when the sunken frame belongs to the box.
            if (box->frameShape() == QFrame::NoFrame && !(PhotoClickState & 1))
                box->setFrameShape(QFrame::Box);
            box->setCursor(Qt::PointingHandCursor);
        } else {
            box->setFrameShape(QFrame::NoFrame);
            box->unsetCursor();
            PhotoClickState = 0;
        }
        return false;
    }
    case QEvent::Leave:
        box->setFrameShape(QFrame::NoFrame);
        box->unsetCursor();
        PhotoClickState = 0;
        return false;
    case QEvent::DragEnter:
    case QEvent::DragMove: {
        // The focus is moved on entering only; DragMove arrives repeatedly and shares the rest of
        // this branch.
        if (event->type() == QEvent::DragEnter)
            if (auto* focus = ctl(u"txtDmyFocus"_qs, slot))
                focus->setFocus();
        // A dropped picture is only read (later, by the image dialog): the drop is always
        // a copy, so the source never removes its file, whatever it proposed.
        auto* drag = static_cast<QDragMoveEvent*>(event);
        const QList<QUrl> urls = drag->mimeData()->hasUrls() ? drag->mimeData()->urls() : QList<QUrl>();
        // Exactly one local picture file is welcome, and the source must allow copying. Several
        // files at once, or a web address, show the refusing pointer.
        if (urls.size() == 1 && urls[0].isLocalFile() && !IsNotImageFile(urls[0].toLocalFile())
            && (drag->possibleActions() & Qt::CopyAction)) {
            drag->setDropAction(Qt::CopyAction);
            drag->accept();
        } else {
            drag->ignore();
        }
        return true;
    }
    case QEvent::Drop: {
        auto* drop = static_cast<QDropEvent*>(event);
        const QList<QUrl> urls = drop->mimeData()->hasUrls() ? drop->mimeData()->urls() : QList<QUrl>();
        if (!urls.isEmpty() && urls[0].isLocalFile() && (drop->possibleActions() & Qt::CopyAction)) {
            drop->setDropAction(Qt::CopyAction);
            drop->accept();
            const QString file = urls[0].toLocalFile();
            // Deferred so that the drop is finished before picGazou_Drop asks about overwriting.
            // Otherwise the program the file was dragged from could be kept waiting for the
            // answer. The path is captured by value, as the event's data is gone by then.
            QTimer::singleShot(0, this, [this, slot, file] { picGazou_Drop(slot, file); });
        }
        return true;
    }
    default:
        return false;
    }
}
