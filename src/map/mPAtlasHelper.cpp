#include "map/mPAtlasHelper.h"

#include "core/shellkt/mShellKt_numbers.h"
#include "platform/dialogs/MessageService.h"
#include "platform/image/JpegWriter.h"
#include "platform/image/cExifLatLong.h"
#include "platform/vb/VbError.h"

#include <QLocale>
#include <QPainter>
#include <QPixmap>
#include <QSaveFile>
#include <QWidget>

#include <QStringDecoder>

#include <cmath>
#include <exception>
#include <limits>

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wdeprecated-declarations"
#include <exiv2/exiv2.hpp>
#include "platform/os/SafeFile.h"
#pragma GCC diagnostic pop

namespace mPAtlasHelper {

namespace {

void saveMessage(const QString& text) {
    MsgBox::show(text, MsgBox::vbOKOnly | MsgBox::vbCritical, QStringLiteral("画像保存エラー"));
}

QImage capture(QPaintDevice* device, int width, int height) {
    QImage shot;
    if (auto* widget = dynamic_cast<QWidget*>(device))
        shot = widget->grab(QRect(0, 0, width, height)).toImage();
    else if (auto* image = dynamic_cast<QImage*>(device))
        shot = image->copy(0, 0, width, height);
    else if (auto* pixmap = dynamic_cast<QPixmap*>(device))
        shot = pixmap->copy(0, 0, width, height).toImage();
    if (shot.isNull())
        return {};
    return shot.convertToFormat(QImage::Format_RGB888);
}

// One EXIF value, nullptr when the tag is absent.
const Exiv2::Value* exifValue(const Exiv2::ExifData& exif, const char* key) {
    const auto it = exif.findKey(Exiv2::ExifKey(key));
    return it == exif.end() ? nullptr : &it->value();
}

QByteArray exifBytes(const Exiv2::Value* v) {
    if (!v || v->size() <= 0)
        return {};
    QByteArray bytes(int(v->size()), '\0');
    v->copy(reinterpret_cast<Exiv2::byte*>(bytes.data()), Exiv2::littleEndian);
    return bytes;
}

// An ASCII tag as text, trailing NULs and spaces dropped.
QString exifText(const Exiv2::ExifData& exif, const char* key) {
    QByteArray bytes = exifBytes(exifValue(exif, key));
    while (!bytes.isEmpty() && (bytes.endsWith('\0') || bytes.endsWith(' ')))
        bytes.chop(1);
    return QString::fromUtf8(bytes);
}

std::int32_t exifLong(const Exiv2::ExifData& exif, const char* key) {
    const Exiv2::Value* v = exifValue(exif, key);
    return v && v->count() > 0 ? static_cast<std::int32_t>(v->toLong(0)) : 0;
}

// The six integers of a degrees/minutes/seconds tag.
void exifRationals(const Exiv2::ExifData& exif, const char* key, std::int32_t (&out)[6]) {
    const Exiv2::Value* v = exifValue(exif, key);
    for (int i = 0; i < 3; ++i) {
        const Exiv2::Rational r = v && v->count() > i ? v->toRational(i) : Exiv2::Rational(0, 0);
        out[2 * i] = r.first;
        out[2 * i + 1] = r.second;
    }
}

// UserComment: an 8-byte character code, then the text in it.
void exifUserComment(const Exiv2::ExifData& exif, Exiv2::ByteOrder order, QString& code, QString& text) {
    const QByteArray bytes = exifBytes(exifValue(exif, "Exif.Photo.UserComment"));
    QByteArray id = bytes.left(8);
    while (!id.isEmpty() && (id.endsWith('\0') || id.endsWith(' ')))
        id.chop(1);
    code = QString::fromLatin1(id);
    QByteArray body = bytes.mid(8);
    if (code == QLatin1String("UNICODE")) {
        QStringDecoder decode(order == Exiv2::bigEndian ? QStringConverter::Utf16BE : QStringConverter::Utf16LE);
        text = decode(body);
    } else if (code == QLatin1String("JIS")) {
        QStringDecoder decode("ISO-2022-JP");
        text = decode.isValid() ? QString(decode(body)) : QString::fromLatin1(body);
    } else {
        text = QString::fromUtf8(body);
    }
    while (text.endsWith(QChar(0)) || text.endsWith(QLatin1Char(' ')))
        text.chop(1);
}

} // namespace

bool LoadExifLatLong(cExifLatLong& position, const ImageHolder& holder) {
    if (holder.photo.isEmpty())
        return false;
    try {
        Exiv2::LogMsg::setLevel(Exiv2::LogMsg::mute);
        auto image = Exiv2::ImageFactory::open(reinterpret_cast<const Exiv2::byte*>(holder.photo.constData()),
                                               long(holder.photo.size()));
        if (!image.get())
            return false;
        image->readMetadata();
        const Exiv2::ExifData& exif = image->exifData();
        if (exif.empty())
            return false;

        QStringList version;
        for (char b : exifBytes(exifValue(exif, "Exif.GPSInfo.GPSVersionID")))
            version.append(QString::number(static_cast<unsigned char>(b)));
        const QString gpsVersion = version.join(QLatin1Char('.'));
        const QString mapDatum = exifText(exif, "Exif.GPSInfo.GPSMapDatum");
        std::int32_t lat[6], lon[6];
        exifRationals(exif, "Exif.GPSInfo.GPSLatitude", lat);
        exifRationals(exif, "Exif.GPSInfo.GPSLongitude", lon);
        QString commentCode, comment;
        exifUserComment(exif, image->byteOrder(), commentCode, comment);

        position.setGpsVersion(gpsVersion);
        position.setISOSpeedRatings(static_cast<std::int16_t>(exifLong(exif, "Exif.Photo.ISOSpeedRatings")));
        position.setLatitude(exifText(exif, "Exif.GPSInfo.GPSLatitudeRef"));
        position.setLatitudeD0(lat[0]);
        position.setLatitudeD1(lat[1]);
        position.setLatitudeM0(lat[2]);
        position.setLatitudeM1(lat[3]);
        position.setLatitudeS0(lat[4]);
        position.setLatitudeS1(lat[5]);
        position.setLongitude(exifText(exif, "Exif.GPSInfo.GPSLongitudeRef"));
        position.setLongitudeD0(lon[0]);
        position.setLongitudeD1(lon[1]);
        position.setLongitudeM0(lon[2]);
        position.setLongitudeM1(lon[3]);
        position.setLongitudeS0(lon[4]);
        position.setLongitudeS1(lon[5]);
        position.setMainArtist(exifText(exif, "Exif.Image.Artist"));
        position.setMainCopyright(exifText(exif, "Exif.Image.Copyright"));
        position.setMainDatetime(exifText(exif, "Exif.Image.DateTime"));
        position.setMainImageDescription(exifText(exif, "Exif.Image.ImageDescription"));
        position.setMainMake(exifText(exif, "Exif.Image.Make"));
        position.setMainModel(exifText(exif, "Exif.Image.Model"));
        position.setMainSoftware(exifText(exif, "Exif.Image.Software"));
        position.setMakerNote(QString::fromLatin1(exifBytes(exifValue(exif, "Exif.Photo.MakerNote"))));
        position.setMapDatum(mapDatum);
        position.setVersion(exifText(exif, "Exif.Photo.ExifVersion"));
        position.setUserComment(comment);
        position.setUserCommentID(commentCode);

        return (!gpsVersion.isEmpty() && !mapDatum.isEmpty()) || (lat[0] != 0 && lon[0] != 0);
    } catch (const std::exception&) {
        return false;
    } catch (...) {
        return false;
    }
}

bool SaveImageFromDC(const QString& path, ImageHolder& holder, QPaintDevice* device, std::int32_t width,
                     std::int32_t height) {
    holder.kind = 0;
    holder.image = QImage();
    if (device && width > 0 && height > 0) {
        holder.image = capture(device, width, height);
        if (!holder.image.isNull())
            holder.kind = 1;
    }
    return SaveImageAsJpeg(path, holder);
}

bool SaveImageAsJpeg(const QString& path, ImageHolder& holder) {
    if (holder.kind == 0 || holder.image.isNull()) {
        saveMessage(QStringLiteral("保存可能な画像が読み込まれていません。"));
        return false;
    }
    if (holder.kind != 1) {
        saveMessage(QStringLiteral("保存できない形式です。"));
        return false;
    }
    holder.errorCode = 0;
    if (holder.image.format() != QImage::Format_RGB888) {
        const QImage converted = holder.image.convertToFormat(QImage::Format_RGB888);
        if (converted.isNull())
            holder.errorCode = SaveConvertFailed;
        else
            holder.image = converted;
    }
    QByteArray bytes;
    if (holder.errorCode == 0) {
        JpegWriter::Options options;
        options.quality = 75;
        options.subsampling = JpegWriter::Sub444;
        options.progressive = false;
        bytes = JpegWriter::encode(holder.image, options);
        if (bytes.isEmpty())
            holder.errorCode = SaveEncodeFailed;
    }
    if (holder.errorCode == 0) {
        QSaveFile file(path);
        if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !SafeFile::commit(file))
            holder.errorCode = SaveWriteFailed;
    }
    if (holder.errorCode != 0) {
        saveMessage(QStringLiteral("ファイルセーブ実行時にエラーが発生しました。\nエラーコード：") +
                    QString::number(holder.errorCode));
        return false;
    }
    return true;
}

QString GetResultLevelText(std::int32_t level, const QString& productCode) {
    static const char* const proAtlas[] = {"都道府県レベル", "市区町村レベル", "町大字レベル",
                                           "丁目字レベル",   "街区・親地番レベル", "住居番号・地番レベル"};
    static const char* const geo[] = {"地番レベル", "街区レベル", "地番区域レベル", "不定", "検索エラー", "検索エラー"};
    const char* const* names = nullptr;
    if (productCode.startsWith(QLatin1String("PROATLASSV")) || productCode.startsWith(QLatin1String("PROATLASW")))
        names = proAtlas;
    else if (productCode.startsWith(QLatin1String("GEO")))
        names = geo;
    QString name;
    if (names)
        name = (level >= 1 && level <= 6) ? QString::fromUtf8(names[level - 1]) : QStringLiteral("検索エラー");
    return QString::number(level) + QStringLiteral(" : ") + name;
}

SearchReport GeoSearchReport(std::int32_t count, std::int32_t level, const QString& mapCode) {
    const bool atlas = mapCode == u"PROATLASW2" || mapCode == u"PROATLASW3" || mapCode == u"PROATLASSV";
    const bool geo = mapCode.startsWith(QStringLiteral("GEO"));
    const QString hits = QString::number(count) + QStringLiteral(" 件ヒットしました");
    if (!atlas && !geo)
        return {hits, QString()};
    const QString levelText = GetResultLevelText(level, mapCode);
    SearchReport report{hits + QStringLiteral(" (") + levelText + u')', QString()};
    if ((atlas && level < 6) || (geo && level > 1))
        report.warning = QStringLiteral("検索結果は ") + levelText + QStringLiteral(" です。検索された場所は正確ではない可能性があります。");
    return report;
}

void DrawCrossMark(QPainter& painter, std::int32_t x, std::int32_t y) {
    const QPoint c(x, y);
    painter.drawLine(c, QPoint(x - 20, y));
    painter.drawLine(c, QPoint(x + 20, y));
    painter.drawLine(c, QPoint(x, y - 20));
    painter.drawLine(c, QPoint(x, y + 20));
    painter.drawArc(QRect(x - 10, y - 10, 20, 20), 90 * 16, 360 * 16);
}

QString FormatDegreeText(std::int32_t milliArcSec) {
    const double degrees = mShellKt::RoundUp(MilliArcSecToDegree(milliArcSec), 8);
    return QString::number(degrees, 'g', QLocale::FloatingPointShortest) + QStringLiteral("度 ");
}

std::int32_t DegreeToMilliArcSec(double degrees) {
    const double v = std::nearbyint(degrees * 3600000.0);
    if (!(v >= std::numeric_limits<std::int32_t>::min() && v <= std::numeric_limits<std::int32_t>::max()))
        throw VbError(6, VbError::describe(6));
    return static_cast<std::int32_t>(v);
}

double MilliArcSecToDegree(std::int32_t milliArcSec) { return milliArcSec / 3600000.0; }

bool IsValidPosition(double latitude, double longitude) {
    return latitude >= -90.0 && latitude <= 90.0 && longitude >= -180.0 && longitude <= 180.0;
}

double DmsToDegree(double degrees, double minutes, double seconds) {
    return minutes / 60.0 + degrees + seconds / 3600.0;
}

double DmsToMilliArcSec(double degrees, double minutes, double seconds) {
    return DegreeToMilliArcSec(DmsToDegree(degrees, minutes, seconds));
}

} // namespace mPAtlasHelper
