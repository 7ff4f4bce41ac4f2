/*
 * Turns a source image into the JPEG stored for a photo slot and records it in the database. An
 * import opens the file, makes its pixels square, resizes and watermarks it if the slot's settings
 * say so, then saves it and adds the row. The steps share m_picture, the working image, and
 * m_loaded, the copy that a resize can start from again. Settings and JPEG parameters must have
 * been read through ThumsDataSettings or ReadImageProperty before an import. Most failures are
 * shown in a message box where they occur and come back as a false result.
 */
#include "photo/cImageCtl.h"

#include "core/config/cImageObject.h"
#include "core/log/ErrorInfo.h"
#include "image/ImageTable.h"
#include "image/cImageKit.h"
#include "image/cImagingHelper.h"
#include "platform/dialogs/MessageService.h"
#include "platform/image/JpegWriter.h"
#include "platform/image/PictureEdit.h"
#include "platform/image/PictureFile.h"
#include "platform/os/AppEnv.h"
#include "platform/vb/AppError.h"
#include "ui/WaitPointer.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QSaveFile>

#include <cmath>
#include "platform/os/SafeFile.h"

namespace {

const QString kOpenTitle = QStringLiteral("ファイルオープンエラー");
const QString kResizeTitle = QStringLiteral("リサイズ実行エラー");
const QString kSecretTitle = QStringLiteral("電子透かし実行エラー");
const QString kSaveTitle = QStringLiteral("ファイルセーブエラー");
const QString kNoPicture = QStringLiteral("編集可能な画像が読み込まれていません。");

void critical(const QString& text, const QString& title) {
    MsgBox::show(text, MsgBox::vbOKOnly | MsgBox::vbCritical, title);
}
void warning(const QString& text, const QString& title) {
    MsgBox::show(text, MsgBox::vbOKOnly | MsgBox::vbExclamation, title);
}
QString failure(const QString& first, const std::exception& e) {
    const ErrorInfo info = errorInfo(e);
    return first + QStringLiteral("\r\n") + QString::number(info.number) + QStringLiteral("\r\n") + info.description;
}
// In the default rounding mode halves go to the even neighbour: 2.5 gives 2 and 3.5 gives 4.
int roundEven(double v) { return int(std::nearbyint(v)); }
// An inch is 0.0254 m, so 3780 dots per metre give 96.012, rounded to 96 dpi.
int dpiOf(int dotsPerMeter) { return roundEven(dotsPerMeter * 0.0254); }

// The width and height of a preset ("1024 × 768"); an invalid size when not 0..6.
QSize presetSize(int index) {
    const QStringList& texts = cImageProperty::FixedSizeTexts();
    if (index < 0 || index >= texts.size())
        return {};
    const QStringList parts = texts[index].split(QStringLiteral("×"));
    if (parts.size() != 2)
        return {};
    return QSize(parts[0].trimmed().toInt(), parts[1].trimmed().toInt());
}

} // namespace

void cImageCtl::ThumsDataSettings(QWidget* owner, const QString& iniFile) {
    m_owner = owner;
    ReadImageProperty(iniFile);
}

void cImageCtl::ReadImageProperty(const QString& iniFile) {
    // Cleared first, so that a second read leaves no set from an earlier file.
    m_sets.clear();
    const cJpegParams master = cJpegParams::ReadMaster(iniFile);
    m_sets.insert(master.Key(), master);
    // Kinds 3 and 5 are not read because the import uses the master set for them.
    for (int kind : {0, 1, 2, 4}) {
        const cJpegParams set = cJpegParams::ReadSet(kind, iniFile, false);
        m_sets.insert(set.Key(), set);
    }
    // The settings panel shows the values within their ranges; the import applies the
    // stored ones, so that a size it cannot make is refused with its warning.
    m_settings = cImageProperty::ReadForImport(iniFile);
}

void cImageCtl::setPicture(const QImage& picture) {
    // The editing steps thus work on one pixel format. Both members are replaced, which drops the
    // results of earlier edits; they share their pixel data until one of them is changed.
    m_picture = picture.format() == QImage::Format_RGB32 ? picture : picture.convertToFormat(QImage::Format_RGB32);
    m_loaded = m_picture;
}

bool cImageCtl::ResizesSlot(qint32 slot) const {
    // Slots 3 and 10 and negative slots are not resized. Slots from 28 up share one flag: slot 40
    // reads ResSet[28]. WatermarksSlot follows the same rule with its own flags.
    return slot >= 0 && slot != 3 && slot != 10 && m_settings.ResSet[qMin(slot, 28)];
}

bool cImageCtl::WatermarksSlot(qint32 slot) const {
    return slot >= 0 && slot != 3 && slot != 10 && m_settings.SecretSet[qMin(slot, 28)];
}

// ---- import ----

cImageCtl::Import cImageCtl::PictureDataDragAndDrop(const QString& source, qint32 number, qint16 cls, bool publish,
                                                    qint32 member, qint32 slot, qint32 commentSet) {
    const cImageObject& store = ImageObject();
    const QString destination = store.ImagePath(number, slot, cls, publishFlag(publish), member);
    // Page -1 lets the user choose a page of a multi-page file. Closing that chooser also ends in
    // NotOpened, though without a message.
    if (!OpenImageFile(source, -1))
        return Import::NotOpened;
    // The order matters: sizes are worked out on square pixels, and the watermark comes after the
    // resize so that its area and text fit the final size.
    AdjustResolution();
    // The results of the resize and the watermark are not checked. If either is refused, its
    // message is shown and the import goes on with the picture as it was.
    if (ResizesSlot(slot))
        AutoResize();
    if (WatermarksSlot(slot))
        AutoSecret();
    const qint16 kind = store.Photo_GroupGet(slot);
    // Kind 2 looks up "PARAMS2", while kinds 3 and 5 use "MASTER". A key that was not read also
    // falls back to the master set.
    const QString key = kind == 3 || kind == 5 ? QStringLiteral("MASTER") : QStringLiteral("PARAMS") + QString::number(kind);
    const cJpegParams set = m_sets.value(key, m_sets.value(QStringLiteral("MASTER")));
    if (!SaveJpegFile(destination, set))
        return Import::NotSaved;
    // A row that cannot be written raises: the file is in place but the slot is not
    // filled, and the drop stops there.
    ImageTable::PhotoData_DBAdd(number, publishFlag(publish), member != 0 ? 1 : 0, slot, commentSet);
    cImageKit::TimeStumpChange(destination);
    return Import::Saved;
}

// ---- opening ----

void cImageCtl::openError(int code) const {
    critical(QStringLiteral("ファイルオープン時にエラーが発生しました。\r\nエラーコード：") + QString::number(code), kOpenTitle);
}

// Reads one page and reports the page count through pageCount. The picture is replaced only after
// the size check, so a refused page leaves the previous one in place.
bool cImageCtl::readPage(const QString& path, int page, int& pageCount) {
    QImage image;
    int code = 0;
    if (!cImageKit::ReadPage(path, page, image, pageCount, code)) {
        openError(code);
        return false;
    }
    if (!cImageKit::CheckPixelSize(image.width(), image.height(), kOpenTitle))
        return false;
    setPicture(image);
    return true;
}

// A negative page asks the user when there are several, 0 takes the first, and a positive one is
// the zero-based page wanted. After false, m_picture may still hold the first page, so callers
// must go by the result.
bool cImageCtl::OpenImageFile(const QString& path, int page) {
    if (!cImageKit::IsReadableFile(path)) {
        critical(QStringLiteral("このファイルは読み込み対象外です。\r\n") + path, kOpenTitle);
        return false;
    }
    try {
        int pages = 1;
        // The first page is read in every case because this also supplies the page count.
        if (!readPage(path, 0, pages))
            return false;
        if (pages > 1 && page < 0) {
            int code = 0;
            const int chosen = cImageKit::ChoosePage(path, &code);
            // A negative choice with code 0 is a cancel and stays silent; any other code is
            // reported.
            if (chosen < 0) {
                if (code != 0)
                    openError(code);
                return false;
            }
            // Choice 0 needs no second read, as the first page is already loaded.
            if (chosen > 0 && !readPage(path, chosen, pages)) {
                openError(PictureFile::NoSuchPage);
                return false;
            }
        } else if (pages > 1 && page > 0) {
            // Reached only for files with several pages; for a single-page file a positive page
            // number is ignored and its one page is kept.
            if (!readPage(path, page, pages)) {
                openError(PictureFile::NoSuchPage);
                return false;
            }
        }
        if (m_picture.isNull()) {
            openError(PictureFile::DecodeFailed);
            return false;
        }
        return true;
    } catch (const std::exception& e) {
        critical(failure(QStringLiteral("ファイルオープン時にエラーが発生しました。"), e), kOpenTitle);
        return false;
    }
}

// ---- square pixels and resizing ----

void cImageCtl::AdjustResolution() {
    if (m_picture.isNull())
        return;
    int w = 0, h = 0, dpi = 0;
    // Where the helper returns false, there is nothing to even out and the picture stays as it is.
    if (!PictureEdit::squarePixelSize(m_picture.width(), m_picture.height(), dpiOf(m_picture.dotsPerMeterX()),
                                      dpiOf(m_picture.dotsPerMeterY()), w, h, dpi))
        return;
    if (!ResizeImage(w, h, false))
        return;
    // The reverse of dpiOf: 96 dpi gives 3779.5, rounded to 3780 dots per metre.
    const int dpm = roundEven(dpi / 0.0254);
    m_picture.setDotsPerMeterX(dpm);
    m_picture.setDotsPerMeterY(dpm);
    // The square version becomes the new starting point; otherwise a later resize from m_loaded
    // would bring the uneven pixels back.
    m_loaded = m_picture;
}

// {0, 0} means that no size can be worked out; ResizeImage refuses it with its warning.
QSize cImageCtl::ResizeTargetSize() const {
    if (m_picture.isNull())
        return {0, 0};
    // SourceResize decides whether sizes refer to the picture as loaded or to its current,
    // possibly resized, state.
    const QSize origin = m_settings.SourceResize ? m_loaded.size() : m_picture.size();
    if (origin.width() <= 0 || origin.height() <= 0)
        return {0, 0};
    const cImageProperty& s = m_settings;
    if (s.SelectResize == 0 || s.SelectResize == 1) {
        const QSize region = s.SelectResize == 0 ? presetSize(s.FixedSize) : QSize(s.SpecWidth, s.SpecHeight);
        if (!region.isValid() || region.width() == 0 || region.height() == 0)
            return {0, 0};
        std::int32_t w = 0, h = 0;
        cImagingHelper::EnlargeSizeAdjust(origin.width(), origin.height(), region.width(), region.height(), w, h,
                                          s.AspectResize == 0);
        return {w, h};
    }
    // The ratio is a plain factor: 1000 × 750 with 0.5 gives 500 × 375.
    if (s.SelectResize == 2)
        return {roundEven(origin.width() * s.RatioSize), roundEven(origin.height() * s.RatioSize)};
    return {0, 0};
}

bool cImageCtl::ResizeNeeded() const {
    if (m_picture.isNull())
        return false;
    const cImageProperty& s = m_settings;
    // A resize can be skipped only when AspectResize is 0 and NotResize is set; every other
    // combination resizes.
    if (s.AspectResize != 0 || !s.NotResize)
        return true;
    if (s.SelectResize == 0 || s.SelectResize == 1) {
        const QSize region = s.SelectResize == 0 ? presetSize(s.FixedSize) : QSize(s.SpecWidth, s.SpecHeight);
        if (!region.isValid() || region.width() == 0 || region.height() == 0)
            return false;
        const QSize compared = s.SourceResize ? m_loaded.size() : m_picture.size();
        // A picture that fits the region on both sides is left alone. For a region of 1024 × 768,
        // 800 × 600 stays, but 800 × 900 is resized because of its height.
        return compared.width() > region.width() || compared.height() > region.height();
    }
    return true;
}

void cImageCtl::AutoResize() {
    const QSize target = ResizeTargetSize();
    if (ResizeNeeded())
        ResizeImage(target.width(), target.height(), m_settings.SourceResize);
}

// Accepts 1 to 4096 pixels per side and leaves m_picture unchanged on any failure. m_loaded is not
// touched, so repeated resizes from it do not add up their losses.
bool cImageCtl::ResizeImage(int width, int height, bool fromLoaded) {
    if (m_picture.isNull()) {
        critical(kNoPicture, kResizeTitle);
        return false;
    }
    if (width <= 0 || height <= 0) {
        warning(QStringLiteral("1ピクセルを下回るリサイズは実行できません。"), kResizeTitle);
        return false;
    }
    if (width > 4096 || height > 4096) {
        warning(QStringLiteral("4096ピクセルを超えるリサイズは実行できません。"), kResizeTitle);
        return false;
    }
    const QImage undo = m_picture;
    try {
        QImage out = PictureEdit::resize(fromLoaded && !m_loaded.isNull() ? m_loaded : m_picture, width, height);
        if (out.isNull()) {
            critical(QStringLiteral("リサイズ実行時にエラーが発生しました。\r\nエラーコード：")
                         + QString::number(PictureFile::DecodeFailed),
                     kResizeTitle);
            m_picture = undo;
            return false;
        }
        m_picture = out;
        return true;
    } catch (const std::exception& e) {
        critical(failure(QStringLiteral("リサイズ実行時にエラーが発生しました。"), e), kResizeTitle);
        m_picture = undo;
        return false;
    }
}

// ---- watermark ----

QRect cImageCtl::SecretAreaSet() const {
    const int W = m_picture.width();
    const int H = m_picture.height();
    const cImageProperty& s = m_settings;
    // Mode 0 covers the whole picture; the other modes place a block of the set size, cut down to
    // the picture if it is larger.
    if (s.SecretAlign == 0)
        return QRect(0, 0, W, H);
    const int w = qMin(s.SecretAlignWidth, W);
    const int h = qMin(s.SecretAlignHeight, H);
    const int cell = s.SecretAlignPos;
    // The empty rectangle has width 0, which SecretExecute refuses with its message about the
    // missing area.
    if (cell < 0 || cell > 8)
        return {};
    // Cells count from 0, row by row. Cell 5 is column 2, row 1: a 200 × 100 block in a 1000 × 800
    // picture starts at left 800, top 350.
    const int column = cell % 3;
    const int row = cell / 3;
    const int left = column == 0 ? 0 : column == 1 ? roundEven((W - w) / 2.0) : W - w;
    const int top = row == 0 ? 0 : row == 1 ? roundEven((H - h) / 2.0) : H - h;
    return QRect(left, top, w, h);
}

void cImageCtl::AutoSecret() {
    SecretExecute(SecretAreaSet());
}

bool cImageCtl::SecretExecute(const QRect& area) {
    if (m_picture.isNull()) {
        critical(kNoPicture, kSecretTitle);
        return false;
    }
    // Added up by hand because QRect::right() and bottom() give the last pixel inside, one less
    // than the edge meant here.
    const int right = area.x() + area.width();
    const int bottom = area.y() + area.height();
    if (right == 0 || bottom == 0 || area.width() <= 0 || area.height() <= 0) {
        critical(QStringLiteral("電子透かしを実行する為の領域が選択されていません。"), kSecretTitle);
        return false;
    }
    const cImageProperty& s = m_settings;
    if (s.SecretString.trimmed().isEmpty()) {
        critical(QStringLiteral("透かし文字を入力してください。"), kSecretTitle);
        return false;
    }
    // Scales a percentage to 0..20 in whole numbers: 50 gives 10 and 33 gives 6. SecretBorder 0
    // then turns the sign, so 50 is passed as -10.
    int strength = s.SecretOpacity * 20 / 100;
    if (s.SecretBorder == 0)
        strength = -strength;
    QFont font(s.FontName);
    // QFont needs a point size above 0, hence the lower limit of 1.
    font.setPointSize(qMax(1, roundEven(s.FontSize)));
    font.setBold(s.FontBold);
    font.setItalic(s.FontItalic);
    font.setUnderline(s.FontUnderline);
    font.setStrikeOut(s.FontStrikeOut);
    // The watermark is drawn straight into m_picture, so this copy is needed to take back a partly
    // drawn one.
    const QImage undo = m_picture;
    try {
        if (!PictureEdit::textWatermark(m_picture, area, s.SecretString, font, strength)) {
            critical(QStringLiteral("電子透かし実行時にエラーが発生しました。\r\nエラーコード：")
                         + QString::number(PictureFile::DecodeFailed),
                     kSecretTitle);
            m_picture = undo;
            return false;
        }
        return true;
    } catch (const std::exception& e) {
        critical(failure(QStringLiteral("電子透かし実行時にエラーが発生しました。"), e), kSecretTitle);
        m_picture = undo;
        return false;
    }
}

// ---- saving ----

bool cImageCtl::SaveJpegFile(const QString& path, const cJpegParams& set) {
    if (m_picture.isNull()) {
        critical(QStringLiteral("保存可能な画像が読み込まれていません。"), kSaveTitle);
        return false;
    }
    const QString native = AppEnv::nativePath(path);
    // The result is not checked here; a folder that could not be made shows up when the file is
    // opened below.
    QDir().mkpath(QFileInfo(native).absolutePath());
    QByteArray bytes;
    const int subsamp = set.JpegSubsamp();
    const bool progressive = set.JpegProgressive() != 0;
    // A non-zero priority searches for a quality that meets the target file size; otherwise the
    // set's own quality is used.
    if (set.SavePriority() != 0) {
        // The earlier state is kept so that an owner that was already disabled is not enabled by
        // the save.
        const bool wasEnabled = m_owner && m_owner->isEnabled();
        if (m_owner)
            m_owner->setEnabled(false);
        int quality = 0;
        bool encodeFailed = false;
        {
            // The block ends the hourglass before any message box below. The search also fills
            // bytes, so the picture is not encoded again afterwards.
            WaitPointer wait;
            // The stored target as it is: 0 fits no picture and gives the size message.
            quality = cJpegParams::FindQualityForSize(m_picture, set.JpegFileSize(), subsamp, progressive, &bytes, {},
                                                      &encodeFailed);
        }
        if (m_owner)
            m_owner->setEnabled(wasEnabled);
        // A trial write that failed is reported first, then the size message.
        if (encodeFailed)
            critical(QStringLiteral("ファイルセーブ実行時にエラーが発生しました。\r\nエラーコード：")
                         + QString::number(int(PictureFile::DecodeFailed)),
                     kSaveTitle);
        if (quality <= 0) {
            critical(QStringLiteral("指定のファイルサイズに保存できません。\r\n画質を指定して保存するか、画像サイズを小さくしてください。"),
                     kSaveTitle);
            return false;
        }
    } else {
        bytes = JpegWriter::encode(m_picture, {set.JpegQuantum(), subsamp, progressive});
    }
    // QSaveFile writes to a temporary file and replaces the target on commit, so a failed save
    // leaves an existing picture as it was.
    QSaveFile file(native);
    // 0 stands for success, so a failure for which the file reports no error of its own is given
    // code 1. With no encoded bytes the file is not opened at all.
    int code = 0;
    if (bytes.isEmpty())
        code = PictureFile::DecodeFailed;
    else if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !SafeFile::commit(file))
        code = int(file.error()) != 0 ? int(file.error()) : 1;
    if (code != 0) {
        file.cancelWriting();
        critical(QStringLiteral("ファイルセーブ実行時にエラーが発生しました。\r\nエラーコード：") + QString::number(code),
                 kSaveTitle);
        return false;
    }
    return true;
}
