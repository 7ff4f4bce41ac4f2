/*
 * Turns picture files, clipboard images and device contents into JPEG files, and draws pictures
 * onto paint devices. The converting and drawing operations run their body inside guarded, which
 * turns an exception into a message and a failure value. Conversions end in WriteJpegFile; the
 * fitting draws pass through fitAndDraw, which calculates the size, resizes and hands over to
 * drawOnto. m_dispErr decides whether message shows anything, so with it off callers must go by
 * the return value. m_initPath carries the folder of the last converted file to the next file
 * dialog.
 */
#include "image/cImageKit.h"

#include "core/os/cFileOperation.h"
#include "core/os/cSpecialFolder.h"
#include "image/cImagingHelper.h"
#include "image/dPageSel.h"
#include "platform/dialogs/FileChooser.h"
#include "platform/dialogs/MessageService.h"
#include "platform/image/JpegWriter.h"
#include "platform/image/PaintDevices.h"
#include "platform/image/PictureFile.h"
#include "platform/os/AppEnv.h"
#include "platform/os/SafeFile.h"
#include "platform/vb/AppError.h"
#include "platform/vb/VbError.h"

#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QGuiApplication>
#include <QMimeData>

#include <limits>

namespace {

const QString kReadFailed = QStringLiteral("画像の読み取りに失敗しました");
const QString kConvertFailed = QStringLiteral("画像の変換に失敗しました");
const QString kResizeFailed = QStringLiteral("画像のリサイズに失敗しました");
const QString kDrawFailed = QStringLiteral("画像の転送に失敗しました");

[[noreturn]] void raise(int number) {
    throw VbError(number, VbError::describe(number), QStringLiteral("cImageKit"));
}

bool endsWithSeparator(const QString& s) {
    return s.endsWith(QLatin1Char('\\')) || s.endsWith(QLatin1Char('/'));
}

// The right or bottom edge of a drawing area must be a Long.
void checkEdge(std::int32_t origin, std::int32_t extent) {
    // The sum is made in 64 bits because it could overflow in 32: origin 2147483000 plus extent
    // 1000 gives 2147484000, which is above 2147483647 and raises 6.
    const qint64 edge = static_cast<qint64>(origin) + extent;
    if (edge > std::numeric_limits<std::int32_t>::max() || edge < std::numeric_limits<std::int32_t>::min())
        raise(6);
}

} // namespace

cImageKit::cImageKit() : m_initPath(cSpecialFolder::GetSpecialFolder(cSpecialFolder::MyPictures)) {}

void cImageKit::setInitPath(const QString& value) {
    // An empty value keeps the folder set before.
    if (value.isEmpty())
        return;
    m_initPath = endsWithSeparator(value) ? value : value + QLatin1Char('\\');
}

// Takes extensions separated by semicolons, without dots or stars: ConvertFromFile turns "jpg;bmp"
// into the filter "*.jpg *.bmp". An empty value keeps the old list.
void cImageKit::setOpenExt(const QString& value) {
    if (!value.isEmpty())
        m_openExt = value;
}

// Both limits are inclusive: 1 x 1 and 4096 x 4096 pass, 4097 x 10 does not. The message appears
// whatever m_dispErr says, because it does not go through message.
bool cImageKit::CheckPixelSize(std::int32_t width, std::int32_t height, const QString& title) {
    const QString caption = title.isEmpty() ? QApplication::applicationDisplayName() : title;
    if (width < 1 || height < 1) {
        MsgBox::show(QStringLiteral("画像サイズの大きさが1ピクセルよりも小さい画像は取得できません。"),
                     MsgBox::vbOKOnly | MsgBox::vbExclamation, caption);
        return false;
    }
    if (width > 4096 || height > 4096) {
        MsgBox::show(QStringLiteral("画像サイズの大きさが4096ピクセルを超える画像は取得できません。"),
                     MsgBox::vbOKOnly | MsgBox::vbExclamation, caption);
        return false;
    }
    return true;
}

std::int16_t cImageKit::ChoosePage(const QString& sFileName, int* errorCode) {
    dMultiPageSel picker;
    const std::int16_t page = picker.ShowDlg(sFileName);
    // The code is passed on after success too, so a caller need not set it beforehand; null means
    // the caller does not want it.
    if (errorCode)
        *errorCode = picker.ErrorCode();
    return page;
}

bool cImageKit::IsReadableFile(const QString& sFileName) {
    static const QStringList words{QStringLiteral("jpg"), QStringLiteral("jpeg"), QStringLiteral("bmp"),
                                   QStringLiteral("png"), QStringLiteral("pcx"),  QStringLiteral("fpx"),
                                   QStringLiteral("tif"), QStringLiteral("tiff"), QStringLiteral("gif")};
    // A name passes when one of the words occurs anywhere in it, in any letter case. The file
    // itself is not opened.
    for (const QString& w : words)
        if (sFileName.contains(w, Qt::CaseInsensitive))
            return true;
    return false;
}

// Reads one page and reports failure only through the result and errorCode, without a message.
// When the examination fails, image and pageCount are left untouched.
bool cImageKit::ReadPage(const QString& sFileName, int page, QImage& image, int& pageCount, int& errorCode) {
    const QString path = AppEnv::nativePath(sFileName);
    PictureFile::Info info;
    errorCode = 0;
    if (!PictureFile::examine(path, page, info, &errorCode))
        return false;
    // Set before the read, so the caller knows the page count even if this page cannot be read.
    pageCount = info.imageCount;
    return PictureFile::read(path, page, image, &errorCode);
}

void cImageKit::message(const QString& text) const {
    if (m_dispErr)
        MsgBox::show(text, MsgBox::vbOKOnly | MsgBox::vbCritical, QApplication::applicationDisplayName());
}

// Runs body; a run-time error ends it with the "Error : " message and the failure value.
template <typename T, typename F>
T cImageKit::guarded(T failure, F&& body) const {
    // These stand outside the try so that the message box opens only after the handler has
    // finished. A failure value returned by body itself passes straight through; body has then
    // shown its own message where one was needed.
    int number = 0;
    QString description;
    try {
        return body();
    } catch (const AppError& e) {
        number = e.number();
        description = e.description();
    } catch (const std::bad_alloc&) {
        // bad_alloc is itself a std::exception, so its handler must come before the general one;
        // otherwise a lack of memory would be reported as 51 instead of 7.
        number = 7;
        description = VbError::describe(7);
    } catch (const std::exception& e) {
        number = 51;
        description = QString::fromLocal8Bit(e.what());
    }
    message(QStringLiteral("Error : ") + QString::number(number) + QStringLiteral("\r\n") + description);
    return failure;
}

void cImageKit::TimeStumpChange(const QString& strTargetFile) {
    cFileOperation op;
    op.setFilePath(strTargetFile);
    op.TimeStumpChange();
}

bool cImageKit::WriteJpegFile(const QString& path, const QImage& image) const {
    // Sub444 keeps the colour at full resolution, without chroma subsampling.
    const QByteArray bytes = JpegWriter::encode(image, {100, JpegWriter::Sub444, false});
    // Nothing has been written at this point, so a failed encoding leaves an existing target file
    // alone.
    if (bytes.isEmpty())
        return false;
    try {
        SafeFile::write(AppEnv::nativePath(path), bytes, QStringLiteral("cImageKit.WriteJpegFile"));
    } catch (const AppError&) {
        // A write error becomes false here, so the caller shows its own conversion message and not
        // the "Error : " text of guarded. Other exceptions still travel on to guarded.
        return false;
    }
    // Runs only once the new file is in place, and outside the try, so an error from it is not
    // taken for a failed write.
    TimeStumpChange(path);
    return true;
}

void cImageKit::FitImageSize(std::int32_t w, std::int32_t h, std::int32_t W, std::int32_t H, bool bAdjust,
                             std::int32_t& outW, std::int32_t& outH) {
    // Without bAdjust the picture takes the size of the box, and its own proportions are lost.
    if (!bAdjust) {
        outW = W;
        outH = H;
        return;
    }
    const auto ratio = [](std::int32_t num, std::int32_t den) {
        // A picture side of 0 used as divisor raises 11 (division by zero) instead of giving an
        // infinite scale.
        if (den == 0)
            raise(11);
        return static_cast<double>(num) / den;
    };
    double k = 0;
    // The longer side is fitted first, and the other side decides only if it would stick out of
    // the box. 400 x 300 in 200 x 100: k = 0.5 gives a height of 150, above 100, so k becomes 100
    // / 300 and the result is 133 x 100.
    if (w >= h) {
        k = ratio(W, w);
        if (cImagingHelper::roundToLong(h * k) > H)
            k = ratio(H, h);
    } else {
        k = ratio(H, h);
        if (cImagingHelper::roundToLong(w * k) > W)
            k = ratio(W, w);
    }
    const std::int32_t fw = cImagingHelper::roundToLong(w * k);
    const std::int32_t fh = cImagingHelper::roundToLong(h * k);
    outW = fw;
    outH = fh;
}

QString cImageKit::ConvertFromFile(const QString& dstFileName, const QString& srcFileName, bool bAntiAlias) {
    Q_UNUSED(bAntiAlias);
    return guarded(QString(), [&]() -> QString {
        QString source = srcFileName;
        // An empty source name means that the user chooses the file.
        if (source.isEmpty()) {
            QStringList patterns;
            for (const QString& ext : m_openExt.split(QLatin1Char(';'), Qt::SkipEmptyParts))
                patterns << QStringLiteral("*.") + ext.trimmed();
            FileChooser::OpenRequest request;
            request.title = QStringLiteral("ファイルを開く");
            request.folder = AppEnv::nativePath(m_initPath);
            request.filter = QStringLiteral("画像ファイル (") + patterns.join(QLatin1Char(' ')) + QLatin1Char(')');
            source = FileChooser::openFile(request);
            // Cancelling is no error: an empty string is returned without a message and the target
            // is not touched.
            if (source.isEmpty())
                return QString();
        }
        // A file dialog may leave the process in the chosen folder.
        AppEnv::makeAppFolderCurrent();
        const QString path = AppEnv::nativePath(source);

        PictureFile::Info info;
        // Page 0, the first one, is enough to learn the file type and the number of pages.
        if (!PictureFile::examine(path, 0, info)) {
            message(kReadFailed);
            return QString();
        }
        if (info.type == PictureFile::Jpeg) {
            // A JPEG file is taken as it is: no page choice, no re-encoding.
            SafeFile::copy(path, AppEnv::nativePath(dstFileName), QStringLiteral("cImageKit.ConvertFromFile"));
            TimeStumpChange(dstFileName);
        } else {
            int page = 0;
            // A file with a single image is read as page 0 without asking. A result of -1 from the
            // dialog ends the conversion silently, like a cancelled file choice.
            if (info.imageCount >= 2) {
                dIKPageSel picker;
                page = picker.ShowDlg(source);
                if (page == -1)
                    return QString();
            }
            QImage image;
            // The file is examined again because info still describes page 0, and the chosen page
            // may have another bit depth.
            if (!PictureFile::read(path, page, image) || !PictureFile::examine(path, page, info)) {
                message(kReadFailed);
                return QString();
            }
            // Palette, grey and alpha images are brought to 24 bits before encoding. If that
            // conversion fails, the image goes to the encoder as it was read.
            if (info.bitCount != 24) {
                const QImage converted = image.convertToFormat(QImage::Format_RGB888);
                if (!converted.isNull())
                    image = converted;
            }
            if (!WriteJpegFile(dstFileName, image)) {
                // Type and bit count are those of the source page, not of the converted image.
                message(kConvertFailed + QStringLiteral("\r\n\r\nFileType=") + QString::number(info.type) +
                        QStringLiteral("／FileBitCount=") + QString::number(info.bitCount));
                return QString();
            }
        }
        // The later of the two kinds of separator ends the folder: "C:\Pics\a.png" leaves
        // "C:\Pics\", and a bare file name leaves an empty folder. Failed or cancelled conversions
        // do not get this far and keep the old folder.
        const qsizetype cut = std::max(source.lastIndexOf(QLatin1Char('\\')), source.lastIndexOf(QLatin1Char('/')));
        m_initPath = cut < 0 ? QString() : source.left(cut + 1);
        // The result is the source path, which the caller may not know if the user chose it; the
        // clipboard and device conversions return the target name instead.
        return source;
    });
}

QString cImageKit::ConvertFromClipBrd(const QString& dstFileName) {
    return guarded(QString(), [&]() -> QString {
        const QClipboard* clipboard = QGuiApplication::clipboard();
        const QMimeData* data = clipboard ? clipboard->mimeData() : nullptr;
        if (!data || !data->hasImage()) {
            message(QStringLiteral("クリップボードに画像がありません"));
            return QString();
        }
        const QImage image = clipboard->image();
        // The clipboard can announce an image and still fail to deliver one, so the image itself
        // is tested as well.
        if (image.isNull()) {
            message(QStringLiteral("画像が取得できませんでした"));
            return QString();
        }
        if (!WriteJpegFile(dstFileName, image)) {
            message(kConvertFailed);
            return QString();
        }
        return dstFileName;
    });
}

QString cImageKit::ConvertFromhDC(QPaintDevice* hDC, std::int32_t nWidthPixel, std::int32_t nHeightPixel,
                                  const QString& dstFileName) {
    // An empty string stands for each kind of failure here, whether the file could not be made or
    // the capture raised an error.
    return guarded(QString(), [&]() -> QString {
        const QImage image = PaintDevices::capture(hDC, nWidthPixel, nHeightPixel);
        if (!WriteJpegFile(dstFileName, image)) {
            message(kConvertFailed);
            return QString();
        }
        return dstFileName;
    });
}

std::int16_t cImageKit::GetPropFromFile(const QString& sFileName, std::int32_t& nWidthPixel,
                                        std::int32_t& nHeightPixel, std::int32_t& nBitCount) {
    return guarded<std::int16_t>(-1, [&]() -> std::int16_t {
        PictureFile::Info info;
        if (!PictureFile::examine(AppEnv::nativePath(sFileName), 0, info)) {
            message(kReadFailed);
            return -1;
        }
        // The three outputs are set only on success; after -1 they still hold the caller's values.
        nWidthPixel = info.width;
        nHeightPixel = info.height;
        nBitCount = info.bitCount;
        return 0;
    });
}

std::int16_t cImageKit::readFirstImage(const QString& sFileName, QImage& image) const {
    const QString path = AppEnv::nativePath(sFileName);
    PictureFile::Info info;
    // Failure of either call counts as a failed read. The image may already be filled by then, so
    // callers must go by the return value.
    if (!PictureFile::read(path, 0, image) || !PictureFile::examine(path, 0, info)) {
        message(kReadFailed);
        return -1;
    }
    return 0;
}

std::int16_t cImageKit::drawOnto(QPaintDevice* hDC, const QImage& image, std::int32_t dstWidth,
                                 std::int32_t dstHeight, std::int32_t dstLeft, std::int32_t dstTop) const {
    // Both edges are checked before anything is drawn. An edge out of range leaves as an exception
    // and not as -1, so callers need guarded around this method.
    checkEdge(dstLeft, dstWidth);
    checkEdge(dstTop, dstHeight);
    if (!PaintDevices::draw(hDC, image, dstLeft, dstTop, dstWidth, dstHeight)) {
        message(kDrawFailed);
        return -1;
    }
    return 0;
}

// Fits an image of w x h into the box, resizing only when the box differs from that
// size, and draws it at the box's corner.
std::int16_t cImageKit::fitAndDraw(QImage image, std::int32_t w, std::int32_t h, QPaintDevice* hDC,
                                   std::int32_t dstWidth, std::int32_t dstHeight, std::int32_t dstLeft,
                                   std::int32_t dstTop, bool bAdjust) const {
    std::int32_t fw = 0, fh = 0;
    // Runs even when no resizing follows, so with bAdjust a picture of size 0 x 0 raises 11 here.
    FitImageSize(w, h, dstWidth, dstHeight, bAdjust, fw, fh);
    if (w != dstWidth || h != dstHeight) {
        // fw and fh already carry the proportions, so Qt is told to take them literally; keeping
        // the ratio a second time could change a side through rounding.
        const QImage resized =
            image.isNull() ? QImage() : image.scaled(fw, fh, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        if (resized.isNull()) {
            message(kResizeFailed);
            return -1;
        }
        image = resized;
    }
    // The box is passed on, not fw x fh, so the edge check covers the whole box even when the
    // fitted picture is smaller.
    return drawOnto(hDC, image, dstWidth, dstHeight, dstLeft, dstTop);
}

std::int16_t cImageKit::OpenFromFile(const QString& sFileName, QPaintDevice* hDC, std::int32_t dstWidth,
                                     std::int32_t dstHeight, std::int32_t dstLeft, std::int32_t dstTop) {
    return guarded<std::int16_t>(-1, [&]() -> std::int16_t {
        QImage image;
        // readFirstImage has already shown its message, so only the failure value is passed on.
        if (readFirstImage(sFileName, image) != 0)
            return -1;
        return drawOnto(hDC, image, dstWidth, dstHeight, dstLeft, dstTop);
    });
}

std::int16_t cImageKit::StrechFromFile(const QString& sFileName, QPaintDevice* hDC, std::int32_t dstWidth,
                                       std::int32_t dstHeight, std::int32_t dstLeft, std::int32_t dstTop,
                                       bool bAdjust) {
    return guarded<std::int16_t>(-1, [&]() -> std::int16_t {
        QImage image;
        if (readFirstImage(sFileName, image) != 0)
            return -1;
        // The picture's own pixel size sets the proportions.
        return fitAndDraw(image, image.width(), image.height(), hDC, dstWidth, dstHeight, dstLeft, dstTop, bAdjust);
    });
}

std::int16_t cImageKit::StrechFromhDC(QPaintDevice* srchDC, std::int32_t srcWidth, std::int32_t srcHeight,
                                      QPaintDevice* dsthDC, std::int32_t dstWidth, std::int32_t dstHeight,
                                      std::int32_t dstLeft, std::int32_t dstTop, bool bAdjust) {
    return guarded<std::int16_t>(-1, [&]() -> std::int16_t {
        const QImage image = PaintDevices::capture(srchDC, srcWidth, srcHeight);
        // The requested source size sets the proportions and decides about resizing, not the size
        // of the captured image.
        return fitAndDraw(image, srcWidth, srcHeight, dsthDC, dstWidth, dstHeight, dstLeft, dstTop, bAdjust);
    });
}

std::int16_t cImageKit::StretchBltFromhDC(QPaintDevice* srchDC, std::int32_t srcWidth, std::int32_t srcHeight,
                                          QPaintDevice* dsthDC, std::int32_t dstWidth, std::int32_t dstHeight,
                                          std::int32_t dstLeft, std::int32_t dstTop) {
    return guarded<std::int16_t>(-1, [&]() -> std::int16_t {
        // Copies from device to device without the fitting step, so the proportions follow the
        // target rectangle. An exception is the only failure noticed here; otherwise the result is
        // 0.
        PaintDevices::stretchCopy(srchDC, srcWidth, srcHeight, dsthDC, dstLeft, dstTop, dstWidth, dstHeight);
        return 0;
    });
}
