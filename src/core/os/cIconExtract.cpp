/*
 * Counts and reads the icons of Windows program files and .ico files, and writes a picture as a
 * 16-colour icon file. setLibraryName examines the file for its icon count, and the later reads
 * use that count as their limit but open and parse the file again. Program files go through a
 * parser for PE resources, everything else through Qt's image reader. For saving, iconBytes builds
 * the complete file in memory before SafeFile writes it, and failures are shown in a message box.
 */
#include "core/os/cIconExtract.h"

#include "platform/os/SafeFile.h"

#include <QApplication>
#include <QFile>
#include <QHash>
#include <QImageReader>
#include <QtEndian>

#include <algorithm>
#include <climits>
#include <cstdlib>

#include "platform/dialogs/MessageService.h"
#include "platform/os/AppEnv.h"
#include "platform/vb/VbError.h"

namespace {

// The 16 colours of the file's colour table, as red, green, blue.
constexpr QRgb Palette[16] = {
    qRgb(0x00, 0x00, 0x00), qRgb(0x80, 0x00, 0x00), qRgb(0x00, 0x80, 0x00), qRgb(0x80, 0x80, 0x00),
    qRgb(0x00, 0x00, 0x80), qRgb(0x80, 0x00, 0x80), qRgb(0x00, 0x80, 0x80), qRgb(0xC0, 0xC0, 0xC0),
    qRgb(0x80, 0x80, 0x80), qRgb(0xFF, 0x00, 0x00), qRgb(0x00, 0xFF, 0x00), qRgb(0xFF, 0xFF, 0x00),
    qRgb(0x00, 0x00, 0xFF), qRgb(0xFF, 0x00, 0xFF), qRgb(0x00, 0xFF, 0xFF), qRgb(0xFF, 0xFF, 0xFF),
};

// Uses the squared distance in red, green and blue. For 0x707070, entry 8 (0x808080) is at 3 * 16
// * 16 = 768 and entry 7 (0xC0C0C0) at 19200, so 8 wins. On a tie the lower index stays.
int nearest(QRgb c) {
    int best = 0;
    int bestDistance = INT_MAX;
    for (int i = 0; i < 16; ++i) {
        const int dr = qRed(c) - qRed(Palette[i]);
        const int dg = qGreen(c) - qGreen(Palette[i]);
        const int db = qBlue(c) - qBlue(Palette[i]);
        const int d = dr * dr + dg * dg + db * db;
        if (d < bestDistance) {
            bestDistance = d;
            best = i;
        }
    }
    return best;
}

void put16(QByteArray& b, quint16 v) {
    b.append(char(v & 0xFF));
    b.append(char(v >> 8));
}

// Low word first, and put16 writes the low byte first, so 0x12345678 becomes 78 56 34 12.
void put32(QByteArray& b, quint32 v) {
    put16(b, quint16(v & 0xFFFF));
    put16(b, quint16(v >> 16));
}

// Checks just the 6-byte header: a zero word, type 1 for icons, then the number of images. *count
// is set only when the result is true.
bool isIcoFile(const QString& path, int* count) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return false;
    const QByteArray head = f.read(6);
    if (head.size() < 6 || qFromLittleEndian<quint16>(head.constData()) != 0 ||
        qFromLittleEndian<quint16>(head.constData() + 2) != 1)
        return false;
    *count = qFromLittleEndian<quint16>(head.constData() + 4);
    return true;
}

// The icons of a Windows executable or library (PE file): its icon groups (resource
// type 14) in resource order, each naming its images (type 3) by number. Reads only;
// any field that points outside the file gives no icons.
class PeIcons {
public:
    explicit PeIcons(const QString& path) {
        // peek leaves the read position at the start, so readAll still gets the whole file. A file
        // that is too large or lacks the "MZ" mark leaves m_file empty, and readResources then
        // fails its first check.
        QFile f(path);
        if (f.open(QIODevice::ReadOnly) && f.size() < kMaxFileSize && f.peek(2) == "MZ")
            m_file = f.readAll();
        m_ok = readResources();
    }
    bool ok() const { return m_ok; }
    int groupCount() const { return int(m_groups.size()); }

    // The image of group `index` closest to the 32 x 32 large icon (the most colours of
    // that size), as an ARGB picture; null when it cannot be read.
    QImage icon(int index) const {
        if (index < 0 || index >= m_groups.size())
            return {};
        const QByteArray group = m_groups[index];
        if (group.size() < 6)
            return {};
        const int count = u16(group, 4);
        int best = -1, bestScore = INT_MIN;
        // A group is a 6-byte header followed by 14-byte entries. The second condition stops at
        // the last complete entry if the count promises more than the data holds.
        for (int i = 0; i < count && 6 + 14 * (i + 1) <= group.size(); ++i) {
            const int at = 6 + 14 * i;
            // The width is a single byte, in which 0 stands for 256.
            const int w = uchar(group[at]) == 0 ? 256 : uchar(group[at]);
            const int bits = u16(group, at + 6);
            // A pixel of width difference costs 100, more than a usual colour depth can add. 32
            // wide at 4 bits scores 4, 32 wide at 32 bits scores 32, and 48 wide at 32 bits scores
            // -1568. On a tie the earlier entry stays.
            const int score = -std::abs(w - 32) * 100 + bits;
            if (score > bestScore) {
                bestScore = score;
                best = i;
            }
        }
        if (best < 0)
            return {};
        const int at = 6 + 14 * best;
        // The last two bytes of an entry hold the image's resource number, the key of m_images. An
        // unknown number gives empty data and so a null picture.
        const QByteArray image = m_images.value(u16(group, at + 12));
        if (image.isEmpty())
            return {};
        // The image as a one-image icon file (directory entry from the group's), read by
        // the picture readers.
        QByteArray ico;
        put16(ico, 0);
        put16(ico, 1);
        put16(ico, 1);
        // The first 8 bytes of an entry are the same in a group and in an icon file. After them
        // the file has a 4-byte size and a 4-byte offset in place of the image number; the image
        // thus starts at 6 + 16 = 22.
        ico.append(group.mid(at, 8));
        put32(ico, quint32(image.size()));
        put32(ico, 22);
        ico.append(image);
        QImage out = QImage::fromData(ico, "ICO");
        if (out.isNull())
            out = QImage::fromData(image);  // an image stored as PNG
        return out.isNull() ? QImage() : out.convertToFormat(QImage::Format_ARGB32);
    }

private:
    static constexpr qint64 kMaxFileSize = 256 * 1024 * 1024;
    static constexpr quint32 kIcon = 3, kGroupIcon = 14;

    // The sum is formed in 64 bits, so 32-bit fields from the file cannot wrap it. u16 and u32 do
    // not check anything themselves, so a test of the range has to come before they are called.
    bool has(qint64 at, qint64 size) const { return at >= 0 && size >= 0 && at + size <= m_file.size(); }
    static int u16(const QByteArray& b, qint64 at) { return qFromLittleEndian<quint16>(b.constData() + at); }
    quint32 u32(qint64 at) const { return qFromLittleEndian<quint32>(m_file.constData() + at); }

    // The file offset of a relative virtual address, through the section table.
    qint64 offsetOf(quint32 rva) const {
        // With a section at address 0x3000 and raw offset 0x1200, address 0x3010 lies at file
        // offset 0x1210. The larger of the two sizes sets the range, as either may exceed the
        // other. The result -1 is rejected by has().
        for (const Section& s : m_sections)
            if (rva >= s.address && rva < s.address + std::max(s.size, s.rawSize))
                return qint64(s.raw) + (rva - s.address);
        return -1;
    }

    // Follows the headers in file order: DOS header, PE header, optional header, section table,
    // then the resource tree. The sections must be loaded before offsetOf can translate the
    // resource address.
    bool readResources() {
        if (!has(0, 64) || m_file[0] != 'M' || m_file[1] != 'Z')
            return false;
        const qint64 pe = u32(0x3C);
        if (!has(pe, 24) || m_file.mid(pe, 4) != QByteArray("PE\0\0", 4))
            return false;
        const int sections = u16(m_file, pe + 6);
        const int optionalSize = u16(m_file, pe + 20);
        // The 4-byte signature and the 20-byte file header come before the optional header.
        const qint64 optional = pe + 24;
        if (!has(optional, optionalSize) || optionalSize < 2)
            return false;
        const int magic = u16(m_file, optional);
        // The data directories start at byte 112 in the 64-bit format (magic 0x20B) and at byte 96
        // in the 32-bit one. Each takes 8 bytes and the resources are number 2, so the 32-bit
        // entry is at 96 + 16 = 112.
        const qint64 dirs = optional + (magic == 0x20B ? 112 : 96);
        const qint64 resourceEntry = dirs + 2 * 8;
        // A header too short to hold the resource directory means there are no resources to read.
        if (resourceEntry + 8 > optional + optionalSize)
            return false;
        const quint32 resourceRva = u32(resourceEntry);
        const qint64 table = optional + optionalSize;
        if (!has(table, qint64(sections) * 40))
            return false;
        for (int i = 0; i < sections; ++i) {
            const qint64 at = table + 40 * i;
            // The fields are picked in the order of Section, not of the file: address, virtual
            // size, raw offset, raw size.
            m_sections.append(Section{u32(at + 12), u32(at + 8), u32(at + 20), u32(at + 16)});
        }
        m_root = offsetOf(resourceRva);
        if (resourceRva == 0 || m_root < 0)
            return false;
        // Type level, then name level, then the first language of each name.
        for (const Entry& type : entries(m_root, 0)) {
            if (!type.directory || (type.id != kIcon && type.id != kGroupIcon))
                continue;
            for (const Entry& name : entries(m_root + type.offset, 1)) {
                QByteArray data = leafData(name);
                if (data.isEmpty())
                    continue;
                // Groups refer to images by number, so an image with a text name cannot be reached
                // and is skipped. The first image found for a number is kept.
                if (type.id == kGroupIcon)
                    m_groups.append(data);
                else if (!name.named && !m_images.contains(int(name.id)))
                    m_images.insert(int(name.id), data);
            }
        }
        // True even if no icons were found: the file is then a readable program with a group count
        // of 0.
        return true;
    }

    struct Section {
        quint32 address, size, raw, rawSize;
    };
    struct Entry {
        // For a named entry this is the position of the name's text, not a number.
        quint32 id = 0;
        bool named = false;
        bool directory = false;
        quint32 offset = 0;  // from the start of the resources
    };

    // The entries of a resource directory: named ones first, then numbered ones in
    // ascending order, as the file keeps them.
    QList<Entry> entries(qint64 at, int depth) const {
        QList<Entry> out;
        if (depth > 2 || !has(at, 16))
            return out;
        // Bytes 12 and 14 hold the counts of named and numbered entries; the 8-byte entries follow
        // the 16-byte header.
        const int n = u16(m_file, at + 12) + u16(m_file, at + 14);
        if (!has(at + 16, qint64(n) * 8))
            return out;
        for (int i = 0; i < n; ++i) {
            const qint64 e = at + 16 + 8 * i;
            const quint32 name = u32(e), target = u32(e + 4);
            // The top bit of each field is a flag and the other 31 bits are the value: a target of
            // 0x80000028 is a subdirectory at offset 0x28.
            out.append(Entry{name & 0x7FFFFFFF, (name & 0x80000000u) != 0, (target & 0x80000000u) != 0,
                             target & 0x7FFFFFFF});
        }
        return out;
    }

    // The data of a name entry: through its language directory to the first leaf.
    QByteArray leafData(const Entry& name) const {
        qint64 leaf = m_root + name.offset;
        if (name.directory) {
            const QList<Entry> languages = entries(leaf, 2);
            // Below the language level there must be data; another directory there is refused.
            if (languages.isEmpty() || languages.front().directory)
                return {};
            leaf = m_root + languages.front().offset;
        }
        if (!has(leaf, 16))
            return {};
        // Unlike the directory offsets, which count from m_root, a leaf holds a relative virtual
        // address and has to go through the section table.
        const qint64 at = offsetOf(u32(leaf));
        const quint32 size = u32(leaf + 4);
        if (!has(at, size))
            return {};
        return m_file.mid(at, size);
    }

    QByteArray m_file;
    QList<Section> m_sections;
    qint64 m_root = -1;
    QList<QByteArray> m_groups;
    QHash<int, QByteArray> m_images;
    bool m_ok = false;
};

} // namespace

void cIconExtract::setLibraryName(const QString& path) {
    m_libraryName = path;
    // Cleared first, so a file of neither kind ends with a count of 0.
    m_count = 0;
    const QString file = AppEnv::nativePath(path);
    // As the system's extraction counts: an icon file is one icon (its first image),
    // a program library has one icon per icon group, any other file none.
    int icoCount = 0;
    if (isIcoFile(file, &icoCount)) {
        m_count = icoCount > 0 ? 1 : 0;
        return;
    }
    if (const PeIcons pe(file); pe.ok())
        m_count = pe.groupCount();
}

// An index outside the count taken by setLibraryName gives a null picture, as does an icon that
// cannot be read.
QImage cIconExtract::Handle(qint32 index) const {
    if (index < 0 || index >= m_count)
        return {};
    if (const PeIcons pe(AppEnv::nativePath(m_libraryName)); pe.ok())
        return pe.icon(index);
    QImageReader reader(AppEnv::nativePath(m_libraryName));
    if (index > 0 && !reader.jumpToImage(index))
        return {};
    const QImage image = reader.read();
    return image.isNull() ? QImage() : image.convertToFormat(QImage::Format_ARGB32);
}

QList<QImage> cIconExtract::Handles() const {
    QList<QImage> out;
    // Parses the program file once for all icons, where calling Handle in a loop would parse it
    // for each. Unreadable icons stay in the list as null pictures, so positions match the indexes
    // of Handle.
    if (const PeIcons pe(AppEnv::nativePath(m_libraryName)); m_count > 0 && pe.ok()) {
        for (qint32 i = 0; i < m_count; ++i)
            out.append(pe.icon(i));
        return out;
    }
    for (qint32 i = 0; i < m_count; ++i)
        out.append(Handle(i));
    return out;
}

QByteArray cIconExtract::iconBytes(const QImage& icon) {
    // The directory entry has one byte each for width and height, so larger pictures give an empty
    // array.
    if (icon.isNull() || icon.width() >= 256 || icon.height() >= 256)
        return {};
    const QImage img = icon.convertToFormat(QImage::Format_ARGB32);
    const int w = img.width();
    const int h = img.height();
    // For a width of 17, the 68 bits of colour round up to 12 bytes and the 17 mask bits to 4
    // bytes.
    const int c = ((w * 4 + 31) / 32) * 4; // 4-bit rows, 4-byte aligned
    const int m = ((w + 31) / 32) * 4;     // mask rows of a monochrome bitmap, 4-byte aligned as in .ico files
    const int hm = h;

    QByteArray colour(c * h, '\0');
    QByteArray mask(m * hm, '\0');
    for (int y = 0; y < h; ++y) {
        const QRgb* line = reinterpret_cast<const QRgb*>(img.constScanLine(y));
        char* crow = colour.data() + (h - 1 - y) * c; // bottom row first
        char* mrow = mask.data() + (hm - 1 - y) * m;
        for (int x = 0; x < w; ++x) {
            // The mask knows only on and off, so alpha is split at 128. Transparent pixels get
            // colour 0, black, which leaves the background unchanged when the icon is drawn
            // through its mask.
            const bool transparent = qAlpha(line[x]) < 128;
            const int index = transparent ? 0 : nearest(line[x]);
            // Two pixels share a byte, the left one in the high half: indexes 9 and 12 give 0x9C.
            crow[x / 2] = char(uchar(crow[x / 2]) | (x % 2 == 0 ? index << 4 : index));
            // A set bit means transparent, and the leftmost pixel is the highest bit: x = 10 sets
            // 0x20 in byte 1.
            if (transparent)
                mrow[x / 8] = char(uchar(mrow[x / 8]) | (0x80 >> (x % 8)));
        }
    }

    QByteArray b;
    // 126 is the 6-byte file header, the 16-byte directory entry, the 40-byte bitmap header and 16
    // colours of 4 bytes.
    b.reserve(126 + colour.size() + mask.size());
    put16(b, 0);                      // reserved
    put16(b, 1);                      // icon
    put16(b, 1);                      // one image
    b.append(char(w));
    b.append(char(h));
    b.append(char(16));               // colours
    b.append('\0');
    put16(b, 0);                      // planes
    put16(b, 0);                      // bits per pixel
    // The image size leaves out the 22 bytes before it. For 32 x 32, (4 + 16) * 32 + 104 gives
    // 744.
    put32(b, quint32((m + c) * h + 104));
    put32(b, 22);
    put32(b, 40);                     // bitmap header
    put32(b, quint32(w));
    // The bitmap header counts the colour rows and the mask rows together, hence twice the height.
    put32(b, quint32(2 * h));
    put16(b, 1);
    put16(b, 4);
    put32(b, 0);                      // no compression
    put32(b, quint32((m + c) * h));
    // These are the two resolutions and the two colour counts; a zero count means the full 16
    // colours of a 4-bit bitmap.
    for (int i = 0; i < 4; ++i)
        put32(b, 0);
    // The colour table stores blue, green, red and a zero byte, the reverse of the order in
    // Palette.
    for (QRgb p : Palette) {
        b.append(char(qBlue(p)));
        b.append(char(qGreen(p)));
        b.append(char(qRed(p)));
        b.append('\0');
    }
    b.append(colour);
    b.append(mask);
    return b;
}

qint16 cIconExtract::SaveFile(const QImage& icon, const QString& fileName) {
    int number = 0;
    QString description;
    // Both size limits are tested here as well, because iconBytes answers them with an empty
    // array, which would otherwise go to SafeFile as the file's contents.
    if (icon.isNull()) {
        number = 5;
    } else if (icon.width() >= 256 || icon.height() >= 256) {
        number = 6;
    } else {
        try {
            SafeFile::write(AppEnv::nativePath(fileName), iconBytes(icon), QString());
            return 0;
        } catch (const VbError& e) {
            number = e.number();
            description = e.description();
        }
    }
    // Numbers set above carry no text and get the standard one; an exception that brings its own
    // description keeps it.
    if (description.isEmpty())
        description = VbError::describe(number);
    MsgBox::show(QString::number(number) + QStringLiteral("\r\n") + description, MsgBox::vbExclamation,
                 QApplication::applicationDisplayName());
    return -1;
}
