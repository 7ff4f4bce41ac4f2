// The drawing call-backs of the sheet documents, the image area of the sheet (the
// placed objects of the layout file, or the two chosen images of the per-tsubo sheet)
// and the outputs of the composed page: JPEG, PDF, enhanced metafile.
#include "sheet/dDrawView.h"

#include <QBuffer>
#include <QFileInfo>
#include <QPainter>
#include <QSaveFile>
#include <QDir>

#include "core/config/SettingsFile.h"
#include "core/config/SettingsPaths.h"
#include "core/config/cImageObject.h"
#include "core/os/mWin32Api.h"
#include "core/shellkt/mShellKt_numbers.h"
#include "image/DrawItemText.h"
#include "image/cDrawItem.h"
#include "image/cDrawObject.h"
#include "platform/image/PictureFile.h"
#include "platform/os/AppEnv.h"
#include "platform/print/EmfFile.h"
#include "platform/print/PageDocument.h"
#include "ui/Twips.h"
#include "platform/os/SafeFile.h"

namespace {

using PD = PageDocument;

float mm(double millimetres) {
    return mShellKt::MmToTwips(millimetres);
}

// An empty path counts as missing, and so does a folder, because only a regular file passes.
bool fileExists(const QString& systemPath) {
    return !systemPath.isEmpty() && QFileInfo(AppEnv::nativePath(systemPath)).isFile();
}

// The result of the read is not looked at; callers test the returned image with isNull instead.
QImage readPicture(const QString& systemPath) {
    QImage picture;
    PictureFile::read(AppEnv::nativePath(systemPath), 0, picture);
    return picture;
}

QString noImagePath() {
    return ImageObject().programFolder() + ImageObject().JPEGSourcePath() + QStringLiteral("noimage.bmp");
}

} // namespace

// The fallback of 15 is 1440 twips per inch over 96 pixels per inch. It also keeps the divisions
// by this value from dividing by zero.
int dDrawView::twipsPerPixel() {
    return TwipsPerPixel > 0 ? TwipsPerPixel : 15;
}

// ---- call-backs of the layouts ----

void dDrawView::DrawImageStdLocate(float& baseLeft, float& baseTop, const QString& file, float left, float top,
                                   float width, float height, bool logo) {
    // A logo keeps its own picture format; other pictures go through the canvas at
    // their own pixel size, transparent parts on white paper. Either is stretched to
    // the placed size; an unreadable file leaves an empty picture.
    QImage picture = readPicture(file);
    if (!logo && !picture.isNull())
        picture = PictureFile::onWhite(picture);
    if (picture.isNull())
        return;
    m_page->drawPicture(picture, baseLeft + left, baseTop + top, width, height);
}

void dDrawView::DrawImageStdNothing(float& baseLeft, float& baseTop, float left, float top, float width,
                                    float height) {
    // The box grows to the marker plus 1 mm on each side when the placed size is smaller, and it
    // never starts left of or above the base point: with a base of 400 and a left of -50, x is
    // 400.
    const QImage& marker = DrawItemText::MissingPictureMarker();
    const QSizeF own = PD::pictureSize(marker);
    const double x = std::max<double>(baseLeft + left, baseLeft);
    const double y = std::max<double>(baseTop + top, baseTop);
    const double w = std::max<double>(width, own.width() + mm(2));
    const double h = std::max<double>(height, own.height() + mm(2));
    PD& p = *m_page;
    p.setBrushColor(Qt::white);
    p.setPenWidth(2);
    p.drawRectangle(x, y, x + w, y + h);
    p.drawPicture(marker, x + mm(1), y + mm(1), QStringLiteral("100%"), QStringLiteral("100%"));
}

void dDrawView::DrawTextStdLocate(float& baseLeft, float& baseTop, cDrawItem& item, bool custom) {
    DrawItemText::DrawText(*m_page, baseLeft + item.dstLeft(), baseTop + item.dstTop(), item,
                           custom ? PseudoFixedKey(item.Text()) : item.Text());
}

// Resolves the text in the same way as DrawTextStdLocate, so the width measured belongs to the
// string that is drawn. With custom set, the item's text is a key name and not the words to print.
double dDrawView::MeasureTextStd(const cDrawItem& item, bool custom) const {
    return DrawItemText::TextWidth(*m_page, item, custom ? PseudoFixedKey(item.Text()) : item.Text());
}

QString dDrawView::PseudoFixedKey(const QString& keyName) const {
    return DrawItemText::PseudoFixedKey(keyName, m_request.SystemFile.isEmpty() ? SettingsPaths::sysCfgFile()
                                                                                : m_request.SystemFile);
}

// ---- the image area ----

void dDrawView::DrawFrameStd(const QRectF& area) {
    PD& p = *m_page;
    // A colour of 0, also used when there is no document, leaves the frame unfilled. The brush
    // goes back to transparent after the rectangle so that the fill does not carry over to later
    // shapes.
    const qint32 frame = m_doc ? m_doc->FrameColor() : 0;
    p.setBrushStyle(frame > 0 ? PD::BrushSolid : PD::BrushTransparent);
    p.setBrushColor(PrintUnits::fromRgbValue(frame));
    p.setPenWidth(23);
    p.drawRectangle(area.left(), area.top(), area.right(), area.bottom());
    p.setBrushStyle(PD::BrushTransparent);
}

void dDrawView::DrawObjectsStdLeft() {
    ResetPrinterMargin();
    // Only the frame is 80 twips (about 1.4 mm) wider; m_imageArea keeps its size, and that is
    // what ComposeSheet passes to the document.
    drawObjects(m_imageArea.adjusted(0, 0, 80, 0));
}

void dDrawView::DrawObjectsStdRight() {
    ResetPrinterMargin();
    // Here the extra 80 twips are on the left. Objects are placed from the left edge of the frame,
    // so they start 80 twips further left than m_imageArea does.
    drawObjects(m_imageArea.adjusted(-80, 0, 0, 0));
}

// The frame is drawn before the objects because its fill would cover them. A missing or empty
// layout shows the substitute picture instead.
void dDrawView::drawObjects(const QRectF& frame) {
    DrawFrameStd(frame);
    if (!m_layout || m_layout->Count() == 0) {
        DrawImageStdEmpty(frame);
        return;
    }
    float baseLeft = static_cast<float>(frame.left());
    float baseTop = static_cast<float>(frame.top());
    // Last to first: the first object of the file lies on top.
    for (int i = m_layout->Count(); i >= 1; --i) {
        const cDrawObject::Item_t item = m_layout->Item(i);
        // Type 0 is a picture and type 1 a text; other types draw nothing.
        if (item->ObjectType() == 0) {
            // A picture at 0 or less is moved to 50 twips, just inside the frame. Texts keep the
            // position they have.
            if (item->dstLeft() <= 0)
                item->setdstLeft(50);
            if (item->dstTop() <= 0)
                item->setdstTop(50);
            if (fileExists(item->Path()))
                DrawImageStdLocate(baseLeft, baseTop, item->Path(), item->dstLeft(), item->dstTop(), item->dstWidth(),
                                   item->dstHeight(), item->Name() == QStringLiteral("ロゴ"));
            else
                DrawImageStdNothing(baseLeft, baseTop, item->dstLeft(), item->dstTop(), item->dstWidth(),
                                    item->dstHeight());
        } else if (item->ObjectType() == 1) {
            DrawTextStdLocate(baseLeft, baseTop, *item, false);
        }
    }
}

// The substitute picture is drawn at one and a half times its own size, 11 mm in from the top left
// corner. If it cannot be read, only the frame remains.
void dDrawView::DrawImageStdEmpty(const QRectF& area) {
    const QImage picture = readPicture(noImagePath());
    if (picture.isNull())
        return;
    const QSizeF own = PD::pictureSize(picture);
    m_page->drawPicture(picture, area.left() + mm(11), area.top() + mm(11), own.width() * 1.5, own.height() * 1.5);
}

// Unlike DrawImageStdEmpty this keeps the picture at its own size and centres it, shifted 1 mm
// right and down. A picture 40 mm wide in an area of 80 mm starts 21 mm from the left edge.
void dDrawView::DrawImageEasyNothing(const QRectF& area) {
    const QImage picture = readPicture(noImagePath());
    if (picture.isNull())
        return;
    const QSizeF own = PD::pictureSize(picture);
    m_page->drawPicture(picture, area.left() + (area.width() - own.width()) / 2 + mm(1),
                        area.top() + (area.height() - own.height()) / 2 + mm(1), QStringLiteral("100%"),
                        QStringLiteral("100%"));
}

// Fits the picture into the box with its proportions kept, at the top left, and leaves the rest
// white. At 15 twips per pixel a box of 80 x 120 mm gives a canvas of 302 x 453 pixels, in which
// an 800 x 600 picture becomes 302 x 226. An unreadable file still draws the white box.
void dDrawView::DrawImageFit(const QRectF& area, const QString& file, double left, double top, double width,
                             double height) {
    const int tpp = twipsPerPixel();
    // The size is cut to whole twips and then divided as integers. The lower limit of 1 keeps the
    // canvas from being a null image, on which no painter could work.
    const int w = std::max(1, static_cast<int>(width) / tpp), h = std::max(1, static_cast<int>(height) / tpp);
    QImage canvas(w, h, QImage::Format_RGB32);
    canvas.fill(Qt::white);
    const QImage picture = readPicture(file);
    if (!picture.isNull()) {
        QPainter painter(&canvas);
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        const QImage fitted = picture.scaled(w, h, Qt::KeepAspectRatio, Qt::SmoothTransformation);
        painter.drawImage(0, 0, fitted);
    }
    m_page->drawPicture(canvas, area.left() + left, area.top() + top, width, height);
}

void dDrawView::DrawImageEasySelect() {
    ResetPrinterMargin();
    const QRectF& area = m_imageArea;
    const double width = area.width(), height = area.height();
    const auto fileOf = [this](int slot) {
        return ImageObject().ImagePath(m_request.Number, slot, m_request.Class,
                                       GetSlotUpload(slot) ? PublishFlag::Yes : PublishFlag::No, GetSlotMember(slot));
    };
    const QString first = fileOf(m_imageChoice1), second = fileOf(m_imageChoice2);
    const bool hasFirst = fileExists(first), hasSecond = fileExists(second);
    // Two existing pictures share the area, the first choice in the upper half. A single one gets
    // the whole area, whichever choice it came from.
    if (hasFirst && hasSecond) {
        DrawImageFit(area, first, 0, 0, width, height / 2);
        DrawImageFit(area, second, 0, height / 2, width, height / 2);
    } else if (hasFirst) {
        DrawImageFit(area, first, 0, 0, width, height);
    } else if (hasSecond) {
        DrawImageFit(area, second, 0, 0, width, height);
    } else {
        DrawImageEasyNothing(area);
    }
}

namespace {

// The publish-flag position of an image slot: {photo?, position}.
std::pair<bool, int> slotPosition(int slot) {
    // Slots 2, 11 and 12 are plan positions 1, 2 and 3. Slots 4 to 8 are photo positions 0 to 4,
    // and 13 to 27 continue them as 5 to 19. Any other slot falls through to plan position 0.
    if (slot == 2 || slot == 11 || slot == 12)
        return {false, slot == 2 ? 1 : slot - 9};
    if (slot >= 4 && slot <= 8)
        return {true, slot - 4};
    if (slot >= 13 && slot <= 27)
        return {true, slot - 8};
    return {false, 0};
}

} // namespace

// A position beyond the end of the list counts as not published, so short lists are allowed.
bool dDrawView::GetSlotUpload(int slot) const {
    const auto [photo, position] = slotPosition(slot);
    const QVector<bool>& flags = photo ? m_photoUpload : m_planUpload;
    return position < flags.size() && flags[position];
}

// Any value other than 0 is reduced to 1, and a position beyond the list gives 0.
qint32 dDrawView::GetSlotMember(int slot) const {
    const auto [photo, position] = slotPosition(slot);
    const QVector<qint32>& members = photo ? m_photoMember : m_planMember;
    return position < members.size() && members[position] != 0 ? 1 : 0;
}

// ---- outputs ----

QImage dDrawView::pageImage(int widthPixel, int heightPixel) const {
    // If either size is 0 or less, both are taken from the page. An A4 landscape page at 15 twips
    // per pixel gives about 1122 x 793 pixels. A page count of 0 yields a plain white image.
    const int tpp = twipsPerPixel();
    const double pw = m_page->pageWidth(), ph = m_page->pageHeight();
    if (widthPixel <= 0 || heightPixel <= 0) {
        widthPixel = static_cast<int>(pw) / tpp;
        heightPixel = static_cast<int>(ph) / tpp;
    }
    QImage image(widthPixel, heightPixel, QImage::Format_RGB32);
    image.fill(Qt::white);
    if (m_page->pageCount() > 0) {
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setRenderHint(QPainter::TextAntialiasing);
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        // Maps twips to pixels for each axis on its own, so a requested size with other
        // proportions than the page stretches the drawing.
        painter.scale(widthPixel / pw, heightPixel / ph);
        m_page->render(painter, 0);
    }
    // Dots per metre for the screen density: 1440 / 15 / 0.0254 gives 3779, which is 96 dpi. The
    // requested pixel size does not change it.
    const int dpm = static_cast<int>(1440.0 / tpp / 0.0254);
    image.setDotsPerMeterX(dpm);
    image.setDotsPerMeterY(dpm);
    return image;
}

QString dDrawView::SaveJPEGFile(const QString& path, int widthPixel, int heightPixel) {
    const QImage image = pageImage(widthPixel, heightPixel);
    // Written beside the target and renamed over it: a reader never sees half a file,
    // and a failure keeps the sheet image that was there.
    QSaveFile file(AppEnv::nativePath(path));
    // The steps run in this order and stop at the first failure, so the commit happens only after
    // a complete encoding. The caller sees a failure as an empty string and success as the path it
    // passed in.
    if (!file.open(QIODevice::WriteOnly) || !image.save(&file, "JPG", 90) || !SafeFile::commit(file))
        return QString();
    return path;
}

QString dDrawView::SavePDFFile(const QString& path) {
    return m_page->savePdf(AppEnv::nativePath(path)) ? path : QString();
}

// The metafile holds the page as one raster image, not as separate lines and texts. At 15 twips
// per pixel the density handed over is 96 per inch.
QString dDrawView::SaveEMFFile(const QString& path, int widthPixel, int heightPixel) {
    const QImage image = pageImage(widthPixel, heightPixel);
    return EmfFile::write(image, 1440.0 / twipsPerPixel(), AppEnv::nativePath(path)) ? path : QString();
}
