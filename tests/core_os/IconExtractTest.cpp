#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QtEndian>

#include <cstring>

#include "core/os/cIconExtract.h"
#include "platform/dialogs/MessageService.h"
#include "support/PeIconLibrary.h"
#include "support/TempAppFolder.h"

namespace {

quint32 at32(const QByteArray& b, int offset) { return qFromLittleEndian<quint32>(b.constData() + offset); }
quint16 at16(const QByteArray& b, int offset) { return qFromLittleEndian<quint16>(b.constData() + offset); }

} // namespace

TEST(IconExtract, A32By32IconHasTheFixedLayout) {
    TempAppFolder app;
    QImage icon(32, 32, QImage::Format_ARGB32);
    icon.fill(qRgb(250, 5, 5));       // nearest: bright red, index 9
    icon.setPixel(0, 0, qRgba(0, 0, 0, 0)); // transparent top-left
    icon.setPixel(31, 31, qRgb(0, 0, 0x80)); // navy, index 4, bottom-right
    cIconExtract ex;
    const QString path = app.path("system\\icon1.ico");
    QDir().mkpath(app.path("system"));
    ASSERT_EQ(ex.SaveFile(icon, app.folder() + QStringLiteral("system\\icon1.ico")), 0);

    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray b = f.readAll();
    ASSERT_EQ(b.size(), 766);
    EXPECT_EQ(at16(b, 2), 1);
    EXPECT_EQ(at16(b, 4), 1);
    EXPECT_EQ(uchar(b[6]), 32);
    EXPECT_EQ(uchar(b[7]), 32);
    EXPECT_EQ(uchar(b[8]), 16);
    EXPECT_EQ(at16(b, 10), 0);
    EXPECT_EQ(at16(b, 12), 0);
    EXPECT_EQ(at32(b, 14), 744u);
    EXPECT_EQ(at32(b, 18), 22u);
    EXPECT_EQ(at32(b, 22), 40u);
    EXPECT_EQ(at32(b, 26), 32u);
    EXPECT_EQ(at32(b, 30), 64u);
    EXPECT_EQ(at16(b, 34), 1);
    EXPECT_EQ(at16(b, 36), 4);
    EXPECT_EQ(at32(b, 42), 640u);
    EXPECT_EQ(b.mid(62 + 4 * 1, 4), QByteArray("\x00\x00\x80\x00", 4));
    EXPECT_EQ(b.mid(62 + 4 * 7, 4), QByteArray("\xC0\xC0\xC0\x00", 4));
    EXPECT_EQ(b.mid(62 + 4 * 12, 4), QByteArray("\xFF\x00\x00\x00", 4));

    // Colour rows bottom first: the last row in the file is the top of the icon.
    const int topRow = 126 + 31 * 16;
    EXPECT_EQ(uchar(b[topRow]), 0x09);      // transparent index 0, then red 9
    EXPECT_EQ(uchar(b[topRow + 1]), 0x99);
    EXPECT_EQ(uchar(b[126 + 15]), 0x94);    // bottom row, last byte: red then navy
    // Mask rows bottom first: the first mask row is the bottom row.
    const int maskStart = 126 + 512;
    EXPECT_EQ(uchar(b[maskStart]), 0x00);
    EXPECT_EQ(uchar(b[maskStart + 31 * 4]), 0x80);

    // The written file reads back as one 32 x 32 icon.
    cIconExtract reader;
    reader.setLibraryName(path);
    EXPECT_EQ(reader.Count(), 1);
    EXPECT_EQ(reader.Handle(0).size(), QSize(32, 32));
    EXPECT_TRUE(reader.Handle(1).isNull());
}

TEST(IconExtract, FilesWithoutIconsCountZeroAndFailuresShowAMessage) {
    TempAppFolder app;
    QFile f(app.path("note.txt"));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("no icon here");
    f.close();
    cIconExtract ex;
    ex.setLibraryName(app.path("note.txt"));
    EXPECT_EQ(ex.Count(), 0);
    EXPECT_TRUE(ex.Handles().isEmpty());
    ex.setLibraryName(app.path("missing.ico"));
    EXPECT_EQ(ex.Count(), 0);
    EXPECT_TRUE(ex.Handle(0).isNull());

    QList<MsgBox::Request> shown;
    MsgBox::setHandler([&](const MsgBox::Request& r) {
        shown.append(r);
        return int(MsgBox::vbOK);
    });
    EXPECT_EQ(ex.SaveFile(QImage(256, 32, QImage::Format_ARGB32), app.path("big.ico")), -1);
    EXPECT_EQ(ex.SaveFile(QImage(), app.path("null.ico")), -1);
    QImage small(16, 16, QImage::Format_ARGB32);
    small.fill(Qt::white);
    EXPECT_EQ(ex.SaveFile(small, app.path("no\\such\\folder\\x.ico")), -1);
    MsgBox::setHandler({});
    ASSERT_EQ(shown.size(), 3);
    EXPECT_TRUE(shown[0].prompt.startsWith(QStringLiteral("6\r\n"))) << qPrintable(shown[0].prompt);
    EXPECT_TRUE(shown[1].prompt.startsWith(QStringLiteral("5\r\n")));
    EXPECT_EQ(shown[0].buttons & 0x70, int(MsgBox::vbExclamation));
    EXPECT_FALSE(QFile::exists(app.path("big.ico")));
}

namespace {

QImage filled(int size, QRgb colour) {
    QImage image(size, size, QImage::Format_ARGB32);
    image.fill(colour);
    return image;
}

} // namespace

// The icon library of a Windows program: one icon per group, in the library's order,
// each the group's image nearest the large 32 x 32 icon; the icons can be saved as files.
TEST(IconExtract, ALibrarysIconGroupsAreItsIcons) {
    TempAppFolder app;
    const QString path = app.path("cc_iclib.dll");
    {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(peLibrary({{{16, 1}, {32, 2}}, {{64, 3}}, {{32, 4}}},
                          {{1, filled(16, qRgb(0, 0, 255))}, {2, filled(32, qRgb(255, 0, 0))},
                           {3, filled(64, qRgb(0, 255, 0))}, {4, filled(32, qRgb(255, 255, 255))}}));
    }
    cIconExtract ex;
    ex.setLibraryName(path);
    ASSERT_EQ(ex.Count(), 3);
    const QList<QImage> icons = ex.Handles();
    ASSERT_EQ(icons.size(), 3);
    const std::pair<QSize, QRgb> expected[] = {
        {QSize(32, 32), qRgb(255, 0, 0)}, {QSize(64, 64), qRgb(0, 255, 0)}, {QSize(32, 32), qRgb(255, 255, 255)}};
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        ASSERT_EQ(icons[i].size(), expected[i].first);
        EXPECT_EQ(icons[i].pixel(5, 5) & 0xFFFFFF, expected[i].second & 0xFFFFFF);
        EXPECT_EQ(ex.Handle(i).size(), expected[i].first);
    }
    EXPECT_TRUE(ex.Handle(3).isNull());
    EXPECT_EQ(ex.SaveFile(icons[0], app.folder() + QStringLiteral("k0.ico")), 0);
    EXPECT_EQ(QFileInfo(app.path("k0.ico")).size(), 766);

    // A library cut short gives no icons, and nothing breaks.
    {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::ReadWrite));
        f.resize(0x260);
    }
    ex.setLibraryName(path);
    EXPECT_EQ(ex.Count(), 0);
    EXPECT_TRUE(ex.Handles().isEmpty());
}

// As the system's extraction counts: an .ico file is one icon whatever its images, a
// picture that is no icon file none.
TEST(IconExtract, AnIconFileIsOneIconAndAPictureNone) {
    TempAppFolder app;
    {
        // two images in one .ico: 16 x 16 red, then 32 x 32 blue
        const QByteArray a = cIconExtract::iconBytes(filled(16, qRgb(255, 0, 0))).mid(22);
        const QByteArray b = cIconExtract::iconBytes(filled(32, qRgb(0, 0, 255))).mid(22);
        QByteArray ico;
        const auto put16 = [&](int v) { ico.append(char(v & 0xFF)).append(char((v >> 8) & 0xFF)); };
        const auto put32 = [&](int v) { put16(v & 0xFFFF); put16((v >> 16) & 0xFFFF); };
        put16(0);
        put16(1);
        put16(2);
        int offset = 6 + 32;
        for (const auto& [size, image] : {std::pair{16, a}, std::pair{32, b}}) {
            ico.append(char(size)).append(char(size)).append(char(16)).append('\0');
            put16(1);
            put16(4);
            put32(int(image.size()));
            put32(offset);
            offset += int(image.size());
        }
        ico += a + b;
        QFile f(app.path("two.ico"));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(ico);
    }
    ASSERT_TRUE(filled(16, qRgb(0, 255, 0)).save(app.path("picture.png")));
    const struct {
        const char* file;
        int count;
        QSize first;
    } cases[] = {{"two.ico", 1, QSize(16, 16)}, {"picture.png", 0, QSize(0, 0)}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        cIconExtract ex;
        ex.setLibraryName(app.path(c.file));
        EXPECT_EQ(ex.Count(), c.count);
        EXPECT_EQ(ex.Handle(0).size(), c.first);
        EXPECT_TRUE(ex.Handle(1).isNull());
        EXPECT_EQ(ex.Handles().size(), c.count);
    }
}

// Icons of every size are written as icon files are: each mask row takes whole 4-byte
// words, so a 16 or 48 pixel icon, saved or held by a library, reads back whole.
TEST(IconExtract, IconsOfEverySizeAreWrittenWithWordAlignedMaskRows) {
    TempAppFolder app;
    for (const int size : {16, 24, 32, 48, 64}) {
        SCOPED_TRACE(size);
        const QImage icon = filled(size, qRgb(0, 0, 255));
        const int colourRow = (size * 4 + 31) / 32 * 4;
        const int maskRow = (size + 31) / 32 * 4;
        const QByteArray bytes = cIconExtract::iconBytes(icon);
        EXPECT_EQ(bytes.size(), 22 + 40 + 64 + (colourRow + maskRow) * size);
        const QString path = app.path(QStringLiteral("lib%1.dll").arg(size));
        {
            QFile f(path);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            f.write(peLibrary({{{size, 1}}}, {{1, icon}}));
        }
        cIconExtract ex;
        ex.setLibraryName(path);
        ASSERT_EQ(ex.Count(), 1);
        const QImage read = ex.Handle(0);
        ASSERT_EQ(read.size(), QSize(size, size));
        EXPECT_EQ(read.pixel(size - 1, size - 1) & 0xFFFFFF, qRgb(0, 0, 255) & 0xFFFFFF);
    }
}
