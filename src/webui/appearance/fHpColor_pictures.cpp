// The website appearance editor: backgrounds, logos and icons: the image buttons, the
// scaled scratch picture, the thumbnails and the tiled page backgrounds.
#include "webui/appearance/fHpColor.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QLabel>
#include <QRegularExpression>
#include <cmath>

#include "core/config/HpPageSetting.h"
#include "core/log/ErrorInfo.h"
#include "core/os/ProcessFolders.h"
#include "core/shellkt/mShellKt_forms.h"
#include "platform/image/JpegWriter.h"
#include "platform/image/PictureFile.h"
#include "platform/dialogs/FileChooser.h"
#include "platform/os/AppEnv.h"
#include "platform/vb/VbError.h"
#include "ui/WaitPointer.h"

namespace {

// Builds the indexed object name under which a control is looked up, so nm("ImgNew", 1) gives
// "ImgNew(1)". The widgets' names must follow this form exactly, since the lookups go by string.
QString nm(const QString& base, int i) { return base + u'(' + QString::number(i) + u')'; }

// Twips to pixels, to the nearest pixel.
int px(double twips) { return int(std::lround(twips / 15.0)); }

// Page 0 is the list, 1 the station page, and any other number falls through to the detail page.
// The same 0/1/else choice picks the value tables in pbSansyo_Click and paintBackgroundImage, so
// the numbering must stay in step.
QWidget* pageCanvas(const fHpColor& w, int page) {
    return w.control(page == 0 ? QStringLiteral("picIchiran") : page == 1 ? QStringLiteral("picEkibetu") : QStringLiteral("picShousai"));
}

// The extension a chosen file is published under: its name's own suffix with the dot.
// A name without one, or a suffix that would not stay one plain file name, is refused.
QString publishedExtension(const QString& path) {
    // Only the last suffix counts: "logo.tar.gz" yields "gz".
    const QString suffix = QFileInfo(path).fileName().contains(u'.') ? QFileInfo(path).suffix() : QString();
    static const QRegularExpression plain(QStringLiteral("^\\.[A-Za-z0-9]{1,5}$"));
    const QString ext = u'.' + suffix;
    // "photo.JPG" passes and comes back as ".JPG", its case kept. "photo." has an empty suffix and
    // "a.abcdef" has six letters, so both throw.
    if (suffix.isEmpty() || !plain.match(ext).hasMatch())
        throw VbError(380, QStringLiteral("画像ファイルの拡張子が正しくありません。"), QDir::toNativeSeparators(path));
    return ext;
}

} // namespace

// Fits a picture to maxSide on its longer side and keeps the proportions. A maxSide of 0 asks for
// the 77 pixel thumbnail: 800x600 gives 600 * 77 / 800 = 57.75, so 77x58, and a small 11x11 grows
// to 77x77.
QSize fHpColor::PreviewImageSize(int width, int height, int maxSide) {
    const int side = maxSide == 0 ? 77 : maxSide;
    // With an explicit limit, a picture within 619x485 keeps its own size; the thumbnail case
    // skips this test and is always fitted. At 619, a 1238x800 picture becomes 619x400.
    if (maxSide != 0 && height <= 485 && width <= 619)
        return {width, height};
    // Halves go to the even neighbour (the default rounding mode).
    double w = width, h = height;
    if (height > width) {
        w = std::nearbyint(width * (double(side) / height));
        h = side;
    } else {
        h = std::nearbyint(height * (double(side) / width));
        w = side;
    }
    // A very thin picture can round down to nothing: 1000x5 as a thumbnail gives a height of
    // 0.385, so 0. Its original size is returned instead, which means the result may exceed
    // maxSide.
    if (w < 1 || h < 1)
        return {width, height};
    return {int(w), int(h)};
}

// The file name is fixed, so each preview overwrites the one before. The name is appended without
// a separator, which relies on the folder path ending in one.
QString fHpColor::ScratchPicture() const {
    const QString folder = ProcessFolders::path(QStringLiteral("hpcolor"));
    if (folder.isEmpty())
        throw VbError(76, QStringLiteral("パスが見つかりません。"), QStringLiteral("hpcolor"));
    return folder + QStringLiteral("remake.jpg");
}

// Returns the picture at the size PreviewImageSize chooses and leaves that size in
// ScaledImageWidth and ScaledImageHeight. CenterThumbnail reads these two fields, so they describe
// only the latest call.
QImage fHpColor::previewImage(const QString& fileName, int maxSide) {
    PictureFile::Info info;
    int error = 0;
    // Captures by reference, so the error number is read when the exception is built, after the
    // failing call has set it. Anything other than NotFound is reported as an invalid picture.
    const auto fail = [&] {
        return VbError(error == PictureFile::NotFound ? 53 : 481,
                       error == PictureFile::NotFound ? QStringLiteral("ファイルが見つかりません。") : QStringLiteral("ピクチャが不正です。"),
                       QDir::toNativeSeparators(fileName));
    };
    // Reads the type and dimensions first, because the target size must be known before a JPEG is
    // decoded.
    if (!PictureFile::examine(fileName, 0, info, &error))
        throw fail();
    const QSize size = PreviewImageSize(info.width, info.height, maxSide);
    ScaledImageHeight = size.height();
    ScaledImageWidth = size.width();
    QImage scaled;
    if (info.type == PictureFile::Jpeg) {
        // A JPEG is decoded straight at the reduced size (the decoder's own scaling,
        // finished smoothly): a large background costs a fraction of a full decode.
        QImageReader reader(fileName, "jpeg");
        reader.setScaledSize(size);
        scaled = reader.read();
        if (scaled.isNull())
            throw fail();
    } else {
        QImage image;
        if (!PictureFile::read(fileName, 0, image, &error))
            throw fail();
        scaled = size == image.size() ? image : image.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    }
    return scaled;
}

// Leaves the scaled picture in two places: as a JPEG in the scratch file and as a pixmap in
// m_lastPreview. The pixmap is set only once the write has succeeded, so after a failure
// lastPreviewPicture still returns the earlier picture.
void fHpColor::MakePreviewImage(const QString& fileName, int maxSide) {
    const QImage scaled = previewImage(fileName, maxSide);
    // Quality 100; the previews show the picture itself, so the file takes the quicker
    // chroma subsampling.
    const QByteArray jpeg = JpegWriter::encode(scaled, {.quality = 100, .subsampling = JpegWriter::Sub411});
    // A scratch file of this process alone: written in place, never synced to the disk.
    QFile out(ScratchPicture());
    // An encoder that returned nothing, a file that won't open and a short write all end in the
    // same error.
    if (jpeg.isEmpty() || !out.open(QIODevice::WriteOnly | QIODevice::Truncate) || out.write(jpeg) != jpeg.size())
        throw VbError(75, QStringLiteral("パス名が無効です。"), QDir::toNativeSeparators(out.fileName()));
    m_lastPreview = QPixmap::fromImage(scaled);
}

QPixmap fHpColor::lastPreviewPicture() const { return m_lastPreview; }

// Centres the box in the 77 pixel thumbnail frame (1155 twips) that starts 16 pixels (240 twips)
// in. A size of 0 means the size left by the last previewImage call. For 77x57 pixels, left is 240
// / 15 = 16 and top is (1155 - 855) / 2 + 240 = 390 twips, so 26.
void fHpColor::CenterThumbnail(QWidget* box, int heightTwips, int widthTwips) {
    const int h = heightTwips != 0 ? px(heightTwips) : ScaledImageHeight;
    const int w = widthTwips != 0 ? px(widthTwips) : ScaledImageWidth;
    int top = box->y(), left = box->x();
    // An explicit size above 1155 twips doesn't fit the frame, so the box keeps its present
    // position on that axis.
    if (heightTwips <= 1155)
        top = px((1155 - 15.0 * h) / 2 + 240);
    if (widthTwips <= 1155)
        left = px((1155 - 15.0 * w) / 2 + 240);
    box->setGeometry(left, top, w, h);
}

// Takes its picture from the page's PicPreView label, which must therefore be filled first. With
// no picture there, the layer stays as it was.
void fHpColor::SetBackgroundImages(int page) {
    auto* holder = ctl<QLabel>(nm(QStringLiteral("PicPreView"), page));
    if (holder->pixmap().isNull())
        return;
    // The tiles lie on a layer of their own under the preview's elements, so that the
    // picture does not travel down to every label as a palette.
    QWidget* canvas = pageCanvas(*this, page);
    // The layer is created once per canvas and found again by name among the direct children, so
    // repeated calls don't stack up widgets.
    QWidget* tiles = canvas->findChild<QWidget*>(QStringLiteral("tiles"), Qt::FindDirectChildrenOnly);
    if (!tiles) {
        tiles = new QWidget(canvas);
        tiles->setObjectName(QStringLiteral("tiles"));
        tiles->setAutoFillBackground(true);
        tiles->setAttribute(Qt::WA_TransparentForMouseEvents);
    }
    QPalette pal = tiles->palette();
    pal.setBrush(QPalette::Window, QBrush(holder->pixmap()));
    tiles->setPalette(pal);
    // The layer is in no layout here, so its size is taken from the canvas again on each call.
    tiles->setGeometry(canvas->rect());
    tiles->lower();
    tiles->show();
    canvas->setProperty("tiled", true);
}

// Hides the layer but keeps it, so the next SetBackgroundImages can reuse it.
void fHpColor::clearTiles(int page) {
    QWidget* canvas = pageCanvas(*this, page);
    if (QWidget* tiles = canvas->findChild<QWidget*>(QStringLiteral("tiles"), Qt::FindDirectChildrenOnly))
        tiles->hide();
    canvas->setProperty("tiled", false);
}

// Empties the page's PicPreView, which makes a later SetBackgroundImages return early, and puts
// the placeholder in the 77x77 thumbnail frame at (16, 16). The tile layer itself is left to
// clearTiles.
void fHpColor::ResetBackgroundPreview(int page) {
    ctl<QLabel>(nm(QStringLiteral("PicPreView"), page))->clear();
    auto* thumb = ctl<QLabel>(nm(QStringLiteral("ImgBackGround"), page));
    // Loaded on the first call and shared by every page afterwards. Being a local static, it isn't
    // created before the application object that a pixmap needs.
    static const QPixmap placeholder(AppEnv::sharePath(QStringLiteral("webui/no_background.xpm")));
    thumb->setPixmap(placeholder);
    thumb->setGeometry(240 / 15, 240 / 15, 1155 / 15, 1155 / 15);
}

void fHpColor::pbSansyo_Click(int index) {
    // Each kind owns two neighbouring rows, one per mode: kind 1 with mode 1 is row 3.
    const int r = CurrentKind * 2 + CurrentMode;
    auto& images = ImageFileTable[r];
    // Maps the button to the slot holding its picture's path: 0 to 2 are the page backgrounds in
    // slots 8 to 10, and button 6 uses slot 12. For buttons 3 to 8 the extension sits in the slot
    // just before the path.
    static const std::array<int, 10> sourceSlot{8, 9, 10, 1, 3, 5, 12, 14, 7, 16};
    if (index < 0 || index > 9)
        return;
    const QString current = images[sourceSlot[index]];
    // The first dialog opens beside the picture already chosen for this button, or in the option
    // folder if there is none. Later ones start from the last folder used.
    if (LastImageFolder.isEmpty())
        LastImageFolder = current.isEmpty() ? AppFolder() + QStringLiteral("Html/option/") : QFileInfo(current).absolutePath() + u'/';
    const bool background = index <= 2;
    const QString fileName = FileChooser::openFile(
        {.title = QStringLiteral("画像ファイルを開く"),
         .folder = LastImageFolder,
         // The list opens on every file, then the picture types one by one.
         .filter = QStringLiteral("すべてのファイル (*);;GIF (*.gif);;JPEG (*.jpg);;ビットマップ (*.bmp)")},
        this);
    // A file dialog can change the process's current folder, so it is put back before the cancel
    // test and therefore also after a cancel.
    AppEnv::makeAppFolderCurrent();
    mShellKt::WaitSeconds(0.2F);
    if (fileName.isEmpty())
        return;
    WaitPointer wait;
    QLabel* thumb = background ? ctl<QLabel>(nm(QStringLiteral("ImgBackGround"), index)) : nullptr;
    try {
        // Checked before any table is written, so a refused name leaves the stored choices as they
        // were.
        const QString ext = publishedExtension(fileName);
        const auto show = [&](const QString& name) {
            QPixmap picture(fileName);
            if (picture.isNull())
                throw VbError(481, QStringLiteral("ピクチャが不正です。"), QDir::toNativeSeparators(fileName));
            auto* box = ctl<QLabel>(name);
            box->setPixmap(picture);
            return box;
        };
        if (background) {
            thumb->hide();
            ctl<QLabel>(nm(QStringLiteral("PicPreView"), index))->clear();
            thumb->setGeometry(240 / 15, 240 / 15, 1155 / 15, 1155 / 15);
            auto& values = index == 0 ? ListPageValues : index == 1 ? StationPageValues : DetailPageValues;
            values[r][4] = ext;
            images[8 + index] = fileName;
            MakePreviewImage(fileName, 619);
            // Reads back the scratch file that MakePreviewImage has just written, so the file must
            // not be removed before this point.
            ctl<QLabel>(nm(QStringLiteral("PicPreView"), index))->setPixmap(QPixmap(ScratchPicture()));
            SetBackgroundImages(index);
        } else if (index == 3 || index == 4) {
            images[index == 3 ? 0 : 2] = ext;
            images[index == 3 ? 1 : 3] = fileName;
            showUnscaled(show(nm(QStringLiteral("ImgNew"), index - 3)), 840, 375);
            show(index == 3 ? QStringLiteral("picNew1") : QStringLiteral("picNew7"));
        } else if (index == 5) {
            images[4] = ext;
            images[5] = fileName;
            QLabel* preview = show(QStringLiteral("PicPreViewBukken"));
            showUnscaled(preview, 4635, 750);
            QLabel* logo = show(QStringLiteral("picBukkenIchiran"));
            // Shrinks the label to the picture, up to 309x50 pixels: a 400x40 logo gets a 309x40
            // label.
            logo->resize(std::min(logo->pixmap().width(), 4635 / 15), std::min(logo->pixmap().height(), 750 / 15));
        } else if (index == 6 || index == 7) {
            images[index == 6 ? 11 : 13] = ext;
            images[index == 6 ? 12 : 14] = fileName;
            show(index == 6 ? QStringLiteral("picSyodan") : QStringLiteral("picReach"));
        } else if (index == 8) {
            images[6] = ext;
            images[7] = fileName;
            showUnscaled(show(QStringLiteral("PicPreViewArea")), 4635, 750);
        } else {
            images[16] = fileName;
            show(QStringLiteral("picSeigenHyoji"));
        }
        LastImageFolder = QFileInfo(fileName).absolutePath() + u'/';
        if (background) {
            // Must follow the 619 pixel preview above: this call resets the scaled size to the
            // thumbnail's, which CenterThumbnail then uses.
            thumb->setPixmap(QPixmap::fromImage(previewImage(fileName, 0)));
            CenterThumbnail(thumb, 0, 0);
            QFile::remove(ScratchPicture());
            thumb->show();
        }
    } catch (const std::exception& e) {
        // The thumbnail was hidden while it was being rebuilt, so a failure has to bring it back.
        // The pointer is null for the buttons that aren't backgrounds.
        if (thumb)
            thumb->show();
        showError(e, {.title = QStringLiteral("エラー情報"), .numberLabel = QStringLiteral("ErrNo："), .parent = this});
    }
}

// Shows the picture at its own size from the top left corner, in a fixed label that cuts off the
// rest. 4635 by 750 twips give 309x50 pixels.
void fHpColor::showUnscaled(QLabel* box, int widthTwips, int heightTwips) {
    box->setScaledContents(false);
    box->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    box->setFixedSize(widthTwips / 15, heightTwips / 15);
}

// ---- the painters' picture steps ------------------------------------------------------

void fHpColor::paintBackgroundImage(int page) {
    const int r = pressedKind() * 2 + CurrentMode;
    const auto& values = page == 0 ? ListPageValues : page == 1 ? StationPageValues : DetailPageValues;
    const QString ext = values[r][4];
    const QString stem = page == 0 ? QStringLiteral("bukken_bg") : page == 1 ? QStringLiteral("station_bg") : QStringLiteral("description_bg");
    // A picture chosen in the editor takes precedence over the stored one in the option folder.
    QString source = ImageFileTable[r][8 + page];
    if (source.isEmpty()) {
        const QString stored = AppFolder() + QStringLiteral("Html/option/") + ImagePrefix(pressedKind(), pressedArea()) + stem + ext;
        if (QFile::exists(stored))
            source = stored;
    }
    // The existence test also covers a chosen path whose file has since been moved or deleted.
    if (ext.isEmpty() || source.isEmpty() || !QFile::exists(source)) {
        ResetBackgroundPreview(page);
        return;
    }
    auto* thumb = ctl<QLabel>(nm(QStringLiteral("ImgBackGround"), page));
    auto* holder = ctl<QLabel>(nm(QStringLiteral("PicPreView"), page));
    // The thumbnail needs no scratch file: the preview picture made next overwrites it.
    thumb->setPixmap(QPixmap::fromImage(previewImage(source, 0)));
    // Has to run before MakePreviewImage, which replaces the scaled size with that of the large
    // preview.
    CenterThumbnail(thumb, 0, 0);
    MakePreviewImage(source, 619);
    holder->setPixmap(lastPreviewPicture());
    SetBackgroundImages(page);
}

void fHpColor::paintLogos(const HpPageSetting& record, const QString& prefix) {
    const int r = pressedKind() * 2 + CurrentMode;
    const QString option = AppFolder() + QStringLiteral("Html/option/");
    // Puts one stored picture into several boxes, taking ".gif" when the record has no extension.
    // A missing file is passed over, while one that can't be read throws.
    const auto load = [&](const QString& stem, const QString& ext, std::initializer_list<QString> boxes) {
        const QString path = option + prefix + stem + (ext.isEmpty() ? QStringLiteral(".gif") : ext);
        if (!QFile::exists(path))
            return;  // the boxes keep what they showed
        QPixmap picture(path);
        if (picture.isNull())
            throw VbError(481, QStringLiteral("ピクチャが不正です。"), QDir::toNativeSeparators(path));
        for (const QString& box : boxes)
            ctl<QLabel>(box)->setPixmap(picture);
    };
    load(QStringLiteral("pic_bukenichiran"), record.BukkenExt, {QStringLiteral("picBukkenIchiran"), QStringLiteral("PicPreViewBukken")});
    ImageFileTable[r][4] = record.BukkenExt;
    auto* logo = ctl<QLabel>(QStringLiteral("picBukkenIchiran"));
    // An empty label has a 0x0 pixmap, and resizing to that would collapse it.
    if (!logo->pixmap().isNull())
        logo->resize(std::min(logo->pixmap().width(), 4635 / 15), std::min(logo->pixmap().height(), 750 / 15));
    for (const QString& name : {QStringLiteral("PicPreViewBukken"), QStringLiteral("PicPreViewArea")})
        showUnscaled(ctl<QLabel>(name), 4635, 750);
    load(QStringLiteral("pic_areaichiran"), record.AreaExt, {QStringLiteral("PicPreViewArea")});
    ImageFileTable[r][6] = record.AreaExt;
    load(QStringLiteral("pic_bukken_closed"), record.strSeigenExt, {QStringLiteral("picSeigenHyoji")});
}
