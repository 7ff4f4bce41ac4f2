// Reading a photo's EXIF position data into the EXIF position object.

#include <QBuffer>
#include <QImage>
#include <gtest/gtest.h>

#include <functional>

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wdeprecated-declarations"
#include <exiv2/exiv2.hpp>
#pragma GCC diagnostic pop

#include "map/mPAtlasHelper.h"
#include "platform/image/cExifLatLong.h"

namespace {

using mPAtlasHelper::ImageHolder;
using mPAtlasHelper::LoadExifLatLong;

// A small JPEG photo, with the EXIF tags fill sets (none: no EXIF at all).
QByteArray photo(const std::function<void(Exiv2::ExifData&)>& fill) {
    QImage image(8, 8, QImage::Format_RGB32);
    image.fill(Qt::gray);
    QByteArray jpeg;
    QBuffer buffer(&jpeg);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "JPEG");
    // photo({}) comes here with an empty std::function, which tests false. Calling it below would
    // throw std::bad_function_call, so the plain JPEG goes back first.
    if (!fill)
        return jpeg;
    // Exiv2 works on its own memory image of these bytes, so the tags written below end up in file
    // and not in jpeg; the result has to be read back from file->io().
    auto file = Exiv2::ImageFactory::open(reinterpret_cast<const Exiv2::byte*>(jpeg.constData()), long(jpeg.size()));
    file->readMetadata();
    Exiv2::ExifData exif;
    fill(exif);
    file->setExifData(exif);
    file->writeMetadata();
    Exiv2::BasicIo& io = file->io();
    // The read starts at the current position, so the stream is put back to its start to take in
    // the whole file. The QByteArray then copies the bytes, because data frees its buffer on
    // return.
    io.seek(0, Exiv2::BasicIo::beg);
    const Exiv2::DataBuf data = io.read(long(io.size()));
    return QByteArray(reinterpret_cast<const char*>(data.pData_), int(data.size_));
}

void otherTags(Exiv2::ExifData& exif) {
    exif["Exif.Image.Artist"] = "Hanako";
    exif["Exif.Image.Copyright"] = "(c) office";
    exif["Exif.Image.DateTime"] = "2024:05:01 10:20:30";
    exif["Exif.Image.ImageDescription"] = "front";
    exif["Exif.Image.Make"] = "Maker";
    exif["Exif.Image.Model"] = "Cam 1";
    exif["Exif.Image.Software"] = "Soft 2";
    exif["Exif.Photo.ISOSpeedRatings"] = uint16_t(200);
    // Four character codes, which NoGpsFillsTheOtherTags reads back as the text 0230. The charset
    // prefix of the comment below is Exiv2's notation; it comes back split into the ID ASCII and
    // the text entrance.
    exif["Exif.Photo.ExifVersion"] = "48 50 51 48";
    exif["Exif.Photo.UserComment"] = "charset=Ascii entrance";
}

// Fills the holder as for a loaded photo: the file bytes, which carry the EXIF data, beside the
// decoded picture. For bytes that are no picture loadFromData fails and leaves image null, while
// kind and photo stay set.
ImageHolder holderOf(const QByteArray& bytes) {
    ImageHolder h;
    h.kind = 1;
    h.photo = bytes;
    h.image.loadFromData(bytes);
    return h;
}

// The version bytes 2 2 0 0 are joined with dots, and the datum WGS-84 comes out in lower case
// without its hyphen.
TEST(MapExifTest, GpsPositionAndTags) {
    cExifLatLong pos;
    const ImageHolder h = holderOf(photo([](Exiv2::ExifData& exif) {
        otherTags(exif);
        exif["Exif.GPSInfo.GPSVersionID"] = "2 2 0 0";
        exif["Exif.GPSInfo.GPSMapDatum"] = "WGS-84";
        exif["Exif.GPSInfo.GPSLatitudeRef"] = "N";
        exif["Exif.GPSInfo.GPSLatitude"] = "35/1 40/1 5227/100";
        exif["Exif.GPSInfo.GPSLongitudeRef"] = "E";
        exif["Exif.GPSInfo.GPSLongitude"] = "139/1 46/1 158/10";
    }));
    ASSERT_TRUE(LoadExifLatLong(pos, h));
    EXPECT_EQ(pos.GpsVersion(), QStringLiteral("2.2.0.0"));
    EXPECT_EQ(pos.MapDatum(), QStringLiteral("wgs84"));
    EXPECT_EQ(pos.Latitude(), QStringLiteral("N"));
    EXPECT_EQ(pos.Longitude(), QStringLiteral("E"));
    // Each coordinate part keeps its fraction: the 0 field is the numerator, the 1 field the
    // denominator. 5227/100 stays 5227 and 100, and GetLatitudeSec divides it to 52.27.
    const std::int32_t lat[] = {pos.LatitudeD0(), pos.LatitudeD1(), pos.LatitudeM0(),
                                pos.LatitudeM1(), pos.LatitudeS0(), pos.LatitudeS1()};
    const std::int32_t lon[] = {pos.LongitudeD0(), pos.LongitudeD1(), pos.LongitudeM0(),
                                pos.LongitudeM1(), pos.LongitudeS0(), pos.LongitudeS1()};
    EXPECT_EQ(std::vector<std::int32_t>(std::begin(lat), std::end(lat)), (std::vector<std::int32_t>{35, 1, 40, 1, 5227, 100}));
    EXPECT_EQ(std::vector<std::int32_t>(std::begin(lon), std::end(lon)), (std::vector<std::int32_t>{139, 1, 46, 1, 158, 10}));
    EXPECT_DOUBLE_EQ(pos.GetLatitudeSec(), 52.27);
    EXPECT_EQ(pos.MainArtist(), QStringLiteral("Hanako"));
}

// A position counts here although both coordinates are zero and no hemisphere is set. The second
// photo turns this round, with coordinates but neither version nor datum.
TEST(MapExifTest, GpsTextsWithZeroCoordinatesCount) {
    cExifLatLong pos;
    EXPECT_TRUE(LoadExifLatLong(pos, holderOf(photo([](Exiv2::ExifData& exif) {
        exif["Exif.GPSInfo.GPSVersionID"] = "2 3 0 0";
        exif["Exif.GPSInfo.GPSMapDatum"] = "TOKYO";
        exif["Exif.GPSInfo.GPSLatitude"] = "0/1 0/1 0/1";
        exif["Exif.GPSInfo.GPSLongitude"] = "0/1 0/1 0/1";
    }))));
    EXPECT_EQ(pos.MapDatum(), QStringLiteral("tokyo"));
    EXPECT_EQ(pos.LatitudeD0(), 0);
    // Coordinates alone count as well.
    cExifLatLong coords;
    EXPECT_TRUE(LoadExifLatLong(coords, holderOf(photo([](Exiv2::ExifData& exif) {
        exif["Exif.GPSInfo.GPSLatitude"] = "34/1 0/1 0/1";
        exif["Exif.GPSInfo.GPSLongitude"] = "135/1 0/1 0/1";
    }))));
}

TEST(MapExifTest, NoGpsFillsTheOtherTags) {
    cExifLatLong pos;
    // A value left from an earlier use. It must be 0 afterwards: a photo with EXIF but no GPS data
    // clears the position even though the result is false.
    pos.setLatitudeD0(99);
    ASSERT_FALSE(LoadExifLatLong(pos, holderOf(photo(otherTags))));
    EXPECT_EQ(pos.LatitudeD0(), 0);
    EXPECT_EQ(pos.GpsVersion(), QString());
    EXPECT_EQ(pos.MainArtist(), QStringLiteral("Hanako"));
    EXPECT_EQ(pos.MainCopyright(), QStringLiteral("(c) office"));
    EXPECT_EQ(pos.MainDatetime(), QStringLiteral("2024:05:01 10:20:30"));
    EXPECT_EQ(pos.MainImageDescription(), QStringLiteral("front"));
    EXPECT_EQ(pos.MainMake(), QStringLiteral("Maker"));
    EXPECT_EQ(pos.MainModel(), QStringLiteral("Cam 1"));
    EXPECT_EQ(pos.MainSoftware(), QStringLiteral("Soft 2"));
    EXPECT_EQ(pos.ISOSpeedRatings(), 200);
    EXPECT_EQ(pos.Version(), QStringLiteral("0230"));
    EXPECT_EQ(pos.UserCommentID(), QStringLiteral("ASCII"));
    EXPECT_EQ(pos.UserComment(), QStringLiteral("entrance"));
    EXPECT_EQ(pos.MapDatum(), QStringLiteral("wgs84"));  // an empty datum reads as WGS84
}

TEST(MapExifTest, WithoutExifNothingChanges) {
    const QByteArray plain = photo({});
    // A valid JPEG without EXIF, no bytes at all, and bytes that are no picture. Unlike a photo
    // with other tags, none of them may clear or overwrite what the object held before.
    for (const QByteArray& bytes : {plain, QByteArray(), QByteArray("not a picture at all")}) {
        cExifLatLong pos;
        pos.setMainArtist(QStringLiteral("kept"));
        pos.setLatitudeD0(35);
        EXPECT_FALSE(LoadExifLatLong(pos, holderOf(bytes)));
        EXPECT_EQ(pos.MainArtist(), QStringLiteral("kept"));
        EXPECT_EQ(pos.LatitudeD0(), 35);
    }
}

} // namespace
