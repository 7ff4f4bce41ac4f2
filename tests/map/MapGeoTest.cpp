// Degree conversions, level texts, datum formulas, the local address geocoder and
// its manager, JPEG saving of captured map images and the centre cross.

#include <QDir>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <sqlite3.h>

#include <cmath>

#include "map/LocalGeocoder.h"
#include "platform/map/MapDatum.h"
#include "map/cGeoCoderManager.h"
#include "map/mPAtlasHelper.h"
#include "platform/dialogs/MessageService.h"
#include "platform/vb/VbError.h"

using namespace mPAtlasHelper;

namespace {

// Stands in for the message boxes while it lives: a request is kept in boxes and answered with OK.
// The handler is global and holds this, so the destructor has to take it out. Two catchers must
// not overlap, since the later one replaces the handler and the first to end removes it.
struct BoxCatcher {
    QList<MsgBox::Request> boxes;
    BoxCatcher() {
        MsgBox::setHandler([this](const MsgBox::Request& r) {
            boxes << r;
            return int(MsgBox::vbOK);
        });
    }
    ~BoxCatcher() { MsgBox::setHandler({}); }
};

TEST(MapHelperTest, DegreeConversions) {
    EXPECT_EQ(DegreeToMilliArcSec(35.0), 126000000);
    EXPECT_EQ(DegreeToMilliArcSec(139.7), 502920000);
    EXPECT_EQ(DegreeToMilliArcSec(-35.0), -126000000);
    EXPECT_EQ(DegreeToMilliArcSec(0.5 / 3600000.0), 0);  // half to even
    EXPECT_EQ(DegreeToMilliArcSec(1.5 / 3600000.0), 2);
    EXPECT_DOUBLE_EQ(MilliArcSecToDegree(126000000), 35.0);
    // 35 x 3600000 + 30 x 60000 + 15 x 1000 = 127815000.
    EXPECT_DOUBLE_EQ(DmsToMilliArcSec(35, 30, 15), 127815000.0);
    EXPECT_EQ(FormatDegreeText(126000000), QStringLiteral("35度 "));
    EXPECT_EQ(FormatDegreeText(126444445), QStringLiteral("35.12345695度 "));
    // 600 x 3600000 = 2160000000 is above the 32-bit limit of 2147483647, which is reached at
    // about 596.5 degrees. The conversion must raise overflow, error 6, on either side and not
    // wrap round.
    for (double d : {600.0, -600.0}) {
        try {
            DegreeToMilliArcSec(d);
            ADD_FAILURE() << d;
        } catch (const VbError& e) {
            EXPECT_EQ(e.number(), 6);
        }
    }
}

TEST(MapHelperTest, ResultLevelTexts) {
    // The name of a level depends on the map code: 4 has one text for PROATLASW2 and another for
    // GEOCODE. A level without a name still gives its number and the colon, as level 2 does for
    // MAPPLE.
    const struct {
        int level;
        const char* code;
        const char* text;
    } cases[] = {
        {4, "PROATLASW2", "4 : 丁目字レベル"},   {4, "GEOCODE", "4 : 不定"},
        {7, "PROATLASSV", "7 : 検索エラー"},     {2, "MAPPLE", "2 : "},
        {6, "PROATLASW3", "6 : 住居番号・地番レベル"}, {1, "GEO", "1 : 地番レベル"},
        {0, "proatlassv", "0 : "},
    };
    for (const auto& c : cases)
        EXPECT_EQ(GetResultLevelText(c.level, QString::fromUtf8(c.code)), QString::fromUtf8(c.text)) << c.code;
}

// The address search's report by map code: atlas codes warn below level 6, "GEO" codes
// above level 1, any other map shows the count alone.
TEST(MapHelperTest, SearchReportFollowsTheMapCode) {
    const QString inexact = QStringLiteral(" です。検索された場所は正確ではない可能性があります。");
    const struct {
        int count, level;
        const char* code;
        const char* label;
        const char* warnedLevel;  // nullptr: no warning
    } cases[] = {
        {1, 4, "PROATLASSV", "1 件ヒットしました (4 : 丁目字レベル)", "4 : 丁目字レベル"},
        {2, 6, "PROATLASW2", "2 件ヒットしました (6 : 住居番号・地番レベル)", nullptr},
        {1, 5, "PROATLASW3", "1 件ヒットしました (5 : 街区・親地番レベル)", "5 : 街区・親地番レベル"},
        {1, 1, "GEOMAP", "1 件ヒットしました (1 : 地番レベル)", nullptr},
        {3, 2, "GEOMAP", "3 件ヒットしました (2 : 街区レベル)", "2 : 街区レベル"},
        {1, 1, "PLAINMAP", "1 件ヒットしました", nullptr},
        {4, 3, "MAPPLE", "4 件ヒットしました", nullptr},
    };
    for (const auto& c : cases) {
        const SearchReport r = GeoSearchReport(c.count, c.level, QString::fromUtf8(c.code));
        EXPECT_EQ(r.label, QString::fromUtf8(c.label)) << c.code << c.level;
        EXPECT_EQ(r.warning, c.warnedLevel ? QStringLiteral("検索結果は ") + QString::fromUtf8(c.warnedLevel) + inexact
                                           : QString())
            << c.code << c.level;
    }
}

TEST(MapHelperTest, TokyoDatumRoundTrip) {
    for (double lat : {24.0, 35.681236, 45.5})
        for (double lon : {123.0, 139.767125, 145.8}) {
            // The start is rounded to whole milli-arc-seconds first, 35.681236 degrees to
            // 128452450, so that the way back can be compared in whole units. 1 unit is left for
            // the rounding of the last conversion.
            const qint32 tLat = DegreeToMilliArcSec(lat), tLon = DegreeToMilliArcSec(lon);
            const auto w = MapDatum::tokyoToWgs84({MilliArcSecToDegree(tLat), MilliArcSecToDegree(tLon)});
            const auto back = MapDatum::wgs84ToTokyoExact(w);
            EXPECT_LE(std::abs(DegreeToMilliArcSec(back.lat) - tLat), 1);
            EXPECT_LE(std::abs(DegreeToMilliArcSec(back.lon) - tLon), 1);
            // The published reverse formula lands within a few milli-arc-seconds.
            const auto approx = MapDatum::wgs84ToTokyo(w);
            EXPECT_LE(std::abs(DegreeToMilliArcSec(approx.lat) - tLat), 10);
            EXPECT_LE(std::abs(DegreeToMilliArcSec(approx.lon) - tLon), 10);
        }
}

// ---- Local geocoder -------------------------------------------------------

struct AddressRow {
    // One row of the address table, in column order. A null block marks the row of the town
    // itself. The coordinates are WGS84 degrees, as CoordinateTextsConvertBackToTheFilePoint
    // shows.
    const char* pref;
    const char* city;
    const char* town;
    const char* block;
    double lat;
    double lon;
};

// Makes a SQLite file with the table that LocalGeocoder::Open accepts. It returns void because
// ASSERT_EQ needs that; a failed assert leaves this helper but not the test that called it.
void writeAddressFile(const QString& path, const QList<AddressRow>& rows) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(QFile::encodeName(path).constData(), &db), SQLITE_OK);
    sqlite3_exec(db, "CREATE TABLE address(pref TEXT, city TEXT, town TEXT, block TEXT, lat REAL, lon REAL)", nullptr,
                 nullptr, nullptr);
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(db, "INSERT INTO address VALUES(?,?,?,?,?,?)", -1, &st, nullptr);
    sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr);
    for (const AddressRow& r : rows) {
        sqlite3_bind_text(st, 1, r.pref, -1, SQLITE_TRANSIENT);
        sqlite3_bind_text(st, 2, r.city, -1, SQLITE_TRANSIENT);
        sqlite3_bind_text(st, 3, r.town, -1, SQLITE_TRANSIENT);
        // A bound value survives sqlite3_reset, so a row without a block has to bind NULL;
        // otherwise it would store the block of the row before it.
        if (r.block)
            sqlite3_bind_text(st, 4, r.block, -1, SQLITE_TRANSIENT);
        else
            sqlite3_bind_null(st, 4);
        sqlite3_bind_double(st, 5, r.lat);
        sqlite3_bind_double(st, 6, r.lon);
        sqlite3_step(st);
        sqlite3_reset(st);
    }
    sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
    // The statement goes before the connection: sqlite3_close refuses with SQLITE_BUSY while a
    // prepared statement is still open.
    sqlite3_finalize(st);
    sqlite3_close(db);
}

QList<AddressRow> fixtureRows() {
    QList<AddressRow> rows = {
        {"東京都", "千代田区", "丸の内一丁目", nullptr, 35.681236, 139.767125},
        {"東京都", "千代田区", "丸の内一丁目", "9", 35.6812, 139.7671},
        {"東京都", "千代田区", "丸の内二丁目", nullptr, 35.6795, 139.7638},
        {"東京都", "千代田区", "丸の内三丁目", nullptr, 35.6768, 139.7628},
        {"東京都", "府中市", "本町", nullptr, 35.6681, 139.4776},
        {"東京都", "町田市", "本町", nullptr, 35.5461, 139.4457},
        {"東京都", "港区", "芝公園四丁目", "2", 35.6586, 139.7454},
        {"東京都", "港区", "三田一丁目", nullptr, 35.6510, 139.7450},
    };
    const char* towns[] = {"大手町", "神田", "有楽町", "内幸町", "霞が関", "永田町", "麹町", "番町", "九段北", "飯田橋"};
    // Adds 22 rows, i = 0 to 21, to the 8 above. Town and ward repeat together because i and i %
    // 10 have the same parity: i = 10 gives block 1 of the 大手町 that i = 0 entered as a town.
    for (int i = 0; rows.size() < 30; ++i)
        rows.append({"東京都", i % 2 ? "新宿区" : "中央区", towns[i % 10], i < 10 ? nullptr : "1", 35.6 + i * 0.001,
                     139.7 + i * 0.001});
    return rows;
}

// Gives a test its own address file and a geocoder open on it. dir is declared first and so
// destroyed last, after the geocoder that uses the file in it.
class LocalGeocoderTest : public ::testing::Test {
protected:
    void SetUp() override {
        file = dir.filePath(QStringLiteral("chomoku.db"));
        writeAddressFile(file, fixtureRows());
        ASSERT_EQ(geo.Open(file, QString(), QString()), 0);
    }
    QTemporaryDir dir;
    QString file;
    LocalGeocoder geo;
};

TEST_F(LocalGeocoderTest, FoldedKeywordsFindTheSameTown) {
    // The file has 一丁目, while this keyword has a full-width １ and the prefecture and ward in
    // front. Both keywords must fold to the same town row, and the row with block 9 of that town
    // must not come as a second hit.
    const auto full = geo.KeywordSearch(6, QStringLiteral("東京都千代田区丸の内１丁目"));
    const auto shortForm = geo.KeywordSearch(6, QStringLiteral("丸の内一丁目"));
    ASSERT_EQ(full.size(), 1);
    ASSERT_EQ(shortForm.size(), 1);
    EXPECT_EQ(full[0].level, 4);
    EXPECT_EQ(full[0].address, QStringLiteral("東京都千代田区丸の内一丁目"));
    EXPECT_EQ(full[0].latitude, shortForm[0].latitude);
    EXPECT_EQ(full[0].longitude, shortForm[0].longitude);
    EXPECT_TRUE(geo.KeywordSearch(1, QStringLiteral("丸の内一丁目")).isEmpty());  // keyword mode 6 only
}

TEST_F(LocalGeocoderTest, LevelsAndMatches) {
    // Level 5 is a block, 4 a town with a 丁目 number, 3 a town without one. 本町 exists in two cities
    // and gives both until the city is named. % and _ are taken as plain characters: 丸の内% finds
    // nothing although four towns rows begin with 丸の内.
    const struct {
        const char* keyword;
        int count;
        int level;
    } cases[] = {
        {"丸の内1丁目9番", 1, 5}, {"千代田区丸の内一丁目９", 1, 5}, {"本町", 2, 3}, {"府中市本町", 1, 3},
        {"三田１丁目", 1, 4},     {"", 0, 0},                      {"%_'", 0, 0}, {"丸の内%", 0, 0},
        {"北海道札幌市", 0, 0},
    };
    for (const auto& c : cases) {
        const auto found = geo.KeywordSearch(6, QString::fromUtf8(c.keyword));
        ASSERT_EQ(found.size(), c.count) << c.keyword;
        for (const auto& f : found) {
            EXPECT_EQ(f.level, c.level) << c.keyword;
            EXPECT_LT(f.level, 6);
        }
    }
}

TEST_F(LocalGeocoderTest, CoordinateTextsConvertBackToTheFilePoint) {
    const auto found = geo.KeywordSearch(6, QStringLiteral("丸の内一丁目"));
    ASSERT_EQ(found.size(), 1);
    const auto w = MapDatum::tokyoToWgs84(
        {MilliArcSecToDegree(found[0].latitude.toInt()), MilliArcSecToDegree(found[0].longitude.toInt())});
    EXPECT_LE(std::abs(DegreeToMilliArcSec(w.lat) - DegreeToMilliArcSec(35.681236)), 1);
    EXPECT_LE(std::abs(DegreeToMilliArcSec(w.lon) - DegreeToMilliArcSec(139.767125)), 1);
}

TEST_F(LocalGeocoderTest, RuleFileAndPinPointFile) {
    const QString norm = dir.filePath(QStringLiteral("norm"));
    QDir().mkpath(norm);
    QFile rules(norm + QStringLiteral("/normalize.txt"));
    ASSERT_TRUE(rules.open(QIODevice::WriteOnly));
    // A rule is the text to find, a tab and its replacement. The file is closed before Open reads
    // the folder, because until then the text may still be in the write buffer.
    rules.write("まるのうち\t丸の内\n");
    rules.close();
    const QString pin = dir.filePath(QStringLiteral("pin.db"));
    writeAddressFile(pin, {{"大阪府", "大阪市北区", "梅田一丁目", "3", 34.70, 135.49}});
    LocalGeocoder g;
    ASSERT_EQ(g.Open(file, pin, norm), 0);
    EXPECT_EQ(g.KeywordSearch(6, QStringLiteral("まるのうち一丁目")).size(), 1);
    // The main file has no 梅田, so the hit comes from the pin file. 1-3 is read as 一丁目, block 3,
    // which makes it level 5.
    const auto umeda = g.KeywordSearch(6, QStringLiteral("梅田1-3"));
    ASSERT_EQ(umeda.size(), 1);
    EXPECT_EQ(umeda[0].level, 5);
}

TEST(LocalGeocoderOpenTest, ErrorCodes) {
    QTemporaryDir dir;
    const QString bad = dir.filePath(QStringLiteral("bad.db"));
    sqlite3* db = nullptr;
    sqlite3_open(QFile::encodeName(bad).constData(), &db);
    sqlite3_exec(db, "CREATE TABLE other(x)", nullptr, nullptr, nullptr);
    sqlite3_close(db);
    LocalGeocoder g;
    EXPECT_EQ(g.Open(dir.filePath(QStringLiteral("none.db")), QString(), QString()), LocalGeocoder::ErrAddressFile);
    // sqlite3_open creates a missing file by default; Open must report the error without leaving
    // an empty database behind.
    EXPECT_FALSE(QFile::exists(dir.filePath(QStringLiteral("none.db"))));
    EXPECT_EQ(g.Open(bad, QString(), QString()), LocalGeocoder::ErrAddressLayout);
    QList<std::int16_t> codes{13};
    EXPECT_FALSE(g.GetAddressList(codes).has_value());
    EXPECT_FALSE(g.HasChildAddress(codes));
}

// ---- Manager --------------------------------------------------------------

class FakeGeocoder : public AddressGeocoder {
public:
    int openResult = 0;
    QList<GeocodeCandidate> answer;
    int Open(const QString&, const QString&, const QString&) override { return openResult; }
    QList<GeocodeCandidate> KeywordSearch(int mode, const QString&) override {
        EXPECT_EQ(mode, 6);
        return answer;
    }
    // Error 5 is thrown on purpose: the manager must catch it and answer with no list and false,
    // as the next test checks.
    std::optional<QStringList> GetAddressList(QList<std::int16_t>&) override { throw VbError(5, QString()); }
    bool HasChildAddress(QList<std::int16_t>&) override { throw VbError(5, QString()); }
};

class GeoCoderManagerTest : public ::testing::Test {
protected:
    void TearDown() override { cGeoCoderManager::setFactory({}); }
    void useFake(int openResult, QList<GeocodeCandidate> answer) {
        // [=] copies the result and the answers, since the factory runs after useFake has
        // returned. A call makes a new fake.
        cGeoCoderManager::setFactory([=] {
            auto f = std::make_unique<FakeGeocoder>();
            f->openResult = openResult;
            f->answer = answer;
            return f;
        });
    }
    BoxCatcher boxes;
};

TEST_F(GeoCoderManagerTest, SkipsUnusableCandidatesAndLeavesTrailingEntriesEmpty) {
    useFake(0, {{4, "A", "1", "2"}, {0, "B", "3", "4"}, {5, "C", "5", "6"}});
    cGeoCoderManager m;
    m.Init("a", "p", "n");
    EXPECT_TRUE(boxes.boxes.isEmpty());
    QStringList addr, lat, lon;
    QList<std::int32_t> level;
    // Three candidates come in and B has level 0, so two are usable. They close up to the front,
    // but the arrays keep size 3 with an empty text and level 0 at the end: the returned count,
    // not the array size, says how many entries hold.
    ASSERT_EQ(m.AddressSearch(QStringLiteral("x"), addr, lat, lon, level), 2);
    ASSERT_EQ(addr.size(), 3);
    EXPECT_EQ(addr, (QStringList{"A", "C", ""}));
    EXPECT_EQ(lat, (QStringList{"1", "5", ""}));
    EXPECT_EQ(lon, (QStringList{"2", "6", ""}));
    EXPECT_EQ(level, (QList<std::int32_t>{4, 5, 0}));
    QList<std::int16_t> codes;
    EXPECT_FALSE(m.GetAddressList(codes).has_value());
    EXPECT_FALSE(m.HasChildAddress(codes));
}

TEST_F(GeoCoderManagerTest, NoCandidatesLeaveTheArrays) {
    useFake(0, {});
    cGeoCoderManager m;
    m.Init("a", "p", "n");
    // With no candidates the arrays are not even emptied, so a caller still sees its earlier
    // entries and has to go by the returned 0.
    QStringList addr{"keep"}, lat, lon;
    QList<std::int32_t> level;
    EXPECT_EQ(m.AddressSearch(QString(), addr, lat, lon, level), 0);
    EXPECT_EQ(addr, QStringList{"keep"});
}

TEST_F(GeoCoderManagerTest, OpenErrorShowsOneBoxAndKeepsTheGeocoder) {
    QTemporaryDir dir;
    // No fake here: the manager opens its own geocoder on a missing file. The failure is reported
    // once, with the error code in the text, and Init returns normally.
    cGeoCoderManager m;
    m.Init(dir.filePath(QStringLiteral("missing.db")), QString(), QString());
    ASSERT_EQ(boxes.boxes.size(), 1);
    EXPECT_EQ(boxes.boxes[0].prompt, QStringLiteral("住所ジオコーダー オープンエラー(ｴﾗｰｺｰﾄﾞ[1])"));
    EXPECT_EQ(boxes.boxes[0].title, QStringLiteral("オープンエラー"));
    EXPECT_EQ(boxes.boxes[0].buttons & MsgBox::vbCritical, MsgBox::vbCritical);
    EXPECT_TRUE(m.hasGeocoder());
}

TEST_F(GeoCoderManagerTest, SearchWithoutGeocoderRaisesMissingObject) {
    // A factory that gives null passes through Init without a box; the search is what fails, with
    // error 91, object variable not set.
    cGeoCoderManager::setFactory([] { return std::unique_ptr<AddressGeocoder>(); });
    cGeoCoderManager m;
    m.Init("a", "p", "n");
    EXPECT_TRUE(boxes.boxes.isEmpty());
    QStringList a, b, c;
    QList<std::int32_t> l;
    try {
        m.AddressSearch(QStringLiteral("x"), a, b, c, l);
        ADD_FAILURE();
    } catch (const VbError& e) {
        EXPECT_EQ(e.number(), 91);
    }
}

// ---- Image saving ---------------------------------------------------------

struct JpegHeader {
    bool baseline = false;
    bool progressive = false;
    QList<int> sampling;  // per component, 0x11 = 1x1
    int firstLumaQuant = -1;
};

JpegHeader readHeader(const QByteArray& b) {
    // Walks the segments after the two SOI bytes. A segment is FF, the marker, a big-endian length
    // that counts itself but not the marker, then data; hence the step of 2 + len. The first value
    // of a quantisation table follows its id byte, at i + 5.
    JpegHeader h;
    int i = 2;
    while (i + 4 <= b.size() && uchar(b[i]) == 0xFF) {
        const int marker = uchar(b[i + 1]);
        const int len = (uchar(b[i + 2]) << 8) | uchar(b[i + 3]);
        if (marker == 0xDB && h.firstLumaQuant < 0)
            h.firstLumaQuant = uchar(b[i + 5]);
        if (marker == 0xC0 || marker == 0xC2) {
            h.baseline = marker == 0xC0;
            h.progressive = marker == 0xC2;
            // In the frame header precision, height and width take i + 4 to i + 8, and the
            // component count is at i + 9. A component has three bytes, id, sampling and table, so
            // the sampling bytes are at i + 11, i + 14 and i + 17.
            const int n = uchar(b[i + 9]);
            for (int c = 0; c < n; ++c)
                h.sampling << uchar(b[i + 11 + c * 3]);
        }
        // After the start of scan comes compressed data without segment lengths, which this walk
        // could not step over.
        if (marker == 0xDA)
            break;
        i += 2 + len;
    }
    return h;
}

TEST(MapImageSaveTest, ThirtyTwoBitImageSavesAsBaselineQuality75Jpeg) {
    BoxCatcher boxes;
    QTemporaryDir dir;
    ImageHolder holder;
    holder.kind = 1;
    holder.image = QImage(40, 30, QImage::Format_ARGB32);
    holder.image.fill(QColor(200, 30, 90));
    const QString path = dir.filePath(QStringLiteral("map.jpg"));
    ASSERT_TRUE(SaveImageAsJpeg(path, holder));
    EXPECT_TRUE(boxes.boxes.isEmpty());
    EXPECT_EQ(holder.image.format(), QImage::Format_RGB888);
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const JpegHeader h = readHeader(f.readAll());
    EXPECT_TRUE(h.baseline);
    EXPECT_FALSE(h.progressive);
    EXPECT_EQ(h.sampling, (QList<int>{0x11, 0x11, 0x11}));
    // Quality 75 scales the standard table by 200 - 2 x 75 = 50 percent: (16 x 50 + 50) / 100 = 8
    // in whole numbers.
    EXPECT_EQ(h.firstLumaQuant, 8);  // 16 scaled to quality 75
    EXPECT_EQ(QImage(path).size(), QSize(40, 30));
}

TEST(MapImageSaveTest, RefusalsAndWriteFailure) {
    QTemporaryDir dir;
    // Kind 0, or kind 1 without an image, counts as nothing loaded; kind 2 is refused though it
    // has an image; the last case fails in writing, as its folder does not exist. Each shows one
    // box and leaves no file.
    const struct {
        int kind;
        bool withImage;
        QString path;
        const char* prompt;
    } cases[] = {
        {0, false, dir.filePath("a.jpg"), "保存可能な画像が読み込まれていません。"},
        {1, false, dir.filePath("b.jpg"), "保存可能な画像が読み込まれていません。"},
        {2, true, dir.filePath("c.jpg"), "保存できない形式です。"},
        {1, true, dir.filePath("no/such/folder/d.jpg"), "ファイルセーブ実行時にエラーが発生しました。\nエラーコード：3"},
    };
    for (const auto& c : cases) {
        BoxCatcher boxes;
        ImageHolder holder;
        holder.kind = c.kind;
        if (c.withImage) {
            holder.image = QImage(4, 4, QImage::Format_RGB32);
            holder.image.fill(Qt::white);
        }
        EXPECT_FALSE(SaveImageAsJpeg(c.path, holder));
        ASSERT_EQ(boxes.boxes.size(), 1);
        EXPECT_EQ(boxes.boxes[0].prompt, QString::fromUtf8(c.prompt));
        EXPECT_EQ(boxes.boxes[0].title, QStringLiteral("画像保存エラー"));
        EXPECT_FALSE(QFile::exists(c.path));
    }
}

TEST(MapImageSaveTest, SaveFromDeviceCapturesTheGivenSize) {
    BoxCatcher boxes;
    QTemporaryDir dir;
    QImage drawn(100, 80, QImage::Format_ARGB32);
    drawn.fill(Qt::blue);
    ImageHolder holder;
    const QString path = dir.filePath(QStringLiteral("cap.jpg"));
    ASSERT_TRUE(SaveImageFromDC(path, holder, &drawn, 60, 50));
    EXPECT_EQ(QImage(path).size(), QSize(60, 50));
    EXPECT_FALSE(SaveImageFromDC(path, holder, nullptr, 60, 50));
    EXPECT_EQ(boxes.boxes.size(), 1);
}

TEST(MapHelperTest, CrossMarkArmsAndCircle) {
    QImage img(100, 100, QImage::Format_RGB32);
    img.fill(Qt::white);
    {
        QPainter p(&img);
        p.setPen(Qt::black);
        DrawCrossMark(p, 50, 50);
    }
    const QColor black(Qt::black);
    // The arms reach 20 pixels from the centre, 30 to 70; 23 pixels out is white again. (54, 54)
    // lies inside the circle and stays white, so the circle is not filled.
    for (QPoint pt : {QPoint(30, 50), QPoint(70, 50), QPoint(50, 30), QPoint(50, 70), QPoint(60, 50), QPoint(50, 40)})
        EXPECT_EQ(img.pixelColor(pt), black) << pt.x() << "," << pt.y();
    EXPECT_EQ(img.pixelColor(QPoint(27, 50)), QColor(Qt::white));
    EXPECT_EQ(img.pixelColor(QPoint(54, 54)), QColor(Qt::white));
}

} // namespace
