/*
 * Reads a binary .xls workbook into a Book: fonts, borders and styles, then each worksheet's
 * cells, sizes, merges and page setup. CompoundFile takes the workbook stream out of the OLE
 * container by following chains of sectors, and BiffReader walks the records of that stream. Both
 * read through Bytes, which checks positions against the end, and damage they detect is thrown as
 * NotRead and becomes the text that read() returns. The workbook-wide records have to be read to
 * their end before the sheets, because cells refer to the shared strings and formats found there.
 */
#include "platform/print/XlsBinaryBook.h"

#include <QColor>
#include <QLocale>
#include <QtEndian>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <vector>

namespace {

using Book = XlsTemplateReport::Book;
using Borders = XlsTemplateReport::Borders;
using Cell = XlsTemplateReport::Cell;
using Font = XlsTemplateReport::Font;
using Sheet = XlsTemplateReport::Sheet;
using Style = XlsTemplateReport::Style;

// Thrown inside the reader when it stops; read() gives its text.
struct NotRead {
    QString why;
};

// Being noreturn, it can end a switch case without a break and close a branch that has no value to
// return.
[[noreturn]] void stop(const char16_t* why) { throw NotRead{QString::fromUtf16(why)}; }

const char16_t* const kCut = u"ファイルが途中で切れています";

// Bytes of the file or of a stream, every read checked against their end.
class Bytes {
public:
    Bytes() = default;
    // Keeps only the pointer and the length, so the array behind it has to outlive this object and
    // stay unchanged.
    Bytes(const char* data, qsizetype size) : m_p(reinterpret_cast<const uchar*>(data)), m_n(size) {}
    explicit Bytes(const QByteArray& a) : Bytes(a.constData(), a.size()) {}

    qsizetype size() const { return m_n; }
    const char* data() const { return reinterpret_cast<const char*>(m_p); }
    // Compares len with what is left instead of adding at and len, so huge values from a damaged
    // file cannot overflow. With 10 bytes, at 8 and len 4, the test 4 <= 2 fails.
    bool has(qsizetype at, qsizetype len) const { return at >= 0 && len >= 0 && at <= m_n && len <= m_n - at; }
    // Positions in the result count from 0 again and are checked against its own end, so a read
    // within one record cannot stray into the next.
    Bytes mid(qsizetype at, qsizetype len) const {
        need(at, len);
        return Bytes(data() + at, len);
    }
    quint8 u8(qsizetype at) const {
        need(at, 1);
        return m_p[at];
    }
    quint16 u16(qsizetype at) const {
        need(at, 2);
        return qFromLittleEndian<quint16>(m_p + at);
    }
    quint32 u32(qsizetype at) const {
        need(at, 4);
        return qFromLittleEndian<quint32>(m_p + at);
    }
    quint64 u64(qsizetype at) const {
        need(at, 8);
        return qFromLittleEndian<quint64>(m_p + at);
    }
    double f64(qsizetype at) const {
        const quint64 bits = u64(at);
        double v = 0;
        // u64() has already put the bytes in the machine's order; memcpy then takes the bits over
        // as a double without breaking the aliasing rules.
        std::memcpy(&v, &bits, sizeof v);
        return v;
    }
    // count characters at at, two bytes each or (8-bit) one.
    QString chars(qsizetype at, qsizetype count, bool wide) const {
        need(at, wide ? count * 2 : count);
        // The 8-bit form is UTF-16 with the zero high bytes left out, which is the same as
        // Latin-1.
        if (!wide)
            return QString::fromLatin1(data() + at, count);
        QString out(count, Qt::Uninitialized);
        for (qsizetype i = 0; i < count; ++i)
            out[i] = QChar(qFromLittleEndian<quint16>(m_p + at + 2 * i));
        return out;
    }

private:
    void need(qsizetype at, qsizetype len) const {
        if (!has(at, len))
            stop(kCut);
    }
    const uchar* m_p = nullptr;
    qsizetype m_n = 0;
};

// ---- the OLE compound file ----

constexpr quint32 kEndOfChain = 0xFFFFFFFEu;
// Stands in a directory entry's link where there is no neighbour.
constexpr quint32 kNoEntry = 0xFFFFFFFFu;

class CompoundFile {
public:
    explicit CompoundFile(const QByteArray& file) : m_file(file) {
        if (m_file.size() < 512)
            stop(kCut);
        const quint16 major = m_file.u16(0x1A), shift = m_file.u16(0x1E);
        // Version 3 goes with 512-byte sectors (shift 9) and version 4 with 4096-byte ones (shift
        // 12). The mini sector shift must be 6, which is the 64 that chain() counts on.
        if (m_file.u16(0x1C) != 0xFFFE || !((major == 3 && shift == 9) || (major == 4 && shift == 12)) ||
            m_file.u16(0x20) != 6)
            stop(u"複合ファイルの見出しが正しくありません");
        m_version = major;
        m_sectorSize = qsizetype(1) << shift;
        // The header fills a whole sector, 4096 bytes in version 4, and without this test the
        // subtraction below could go negative.
        if (m_file.size() < m_sectorSize)
            stop(kCut);
        // An incomplete sector at the end is not counted: a file of 2600 bytes with 512-byte
        // sectors has (2600 - 512) / 512 = 4.
        m_sectors = quint32((m_file.size() - m_sectorSize) / m_sectorSize);
        // The directory is itself a chain through the FAT, so the FAT has to be there first.
        readFat();
        m_directory = chain(m_fat, m_file.u32(0x30), -1, false);
    }

    // The stream of that name in the root storage; empty and false when there is none.
    bool stream(const QString& name, QByteArray& out) {
        const qsizetype entries = m_directory.size() / 128;
        const Bytes dir(m_directory);
        // Entry 0 must be the root storage (type 5); its link at 0x4C leads to the tree of its
        // members.
        if (entries < 1 || dir.u8(0x42) != 5)
            stop(u"ディレクトリが壊れています");
        // The root's members form a tree through their left and right links.
        std::vector<bool> seen(size_t(entries), false);
        std::vector<quint32> todo{dir.u32(0x4C)};
        // Every reachable member is visited and compared, so the search does not rely on the tree
        // being sorted. The explicit stack keeps a very deep tree from using up the call stack.
        while (!todo.empty()) {
            const quint32 id = todo.back();
            todo.pop_back();
            if (id == kNoEntry)
                continue;
            // An entry reached twice means that the links form a loop.
            if (id >= quint32(entries) || seen[id])
                stop(u"ディレクトリが壊れています");
            seen[id] = true;
            const Bytes e = dir.mid(qsizetype(id) * 128, 128);
            // Only the left and right links are followed, not the child link of a storage, which
            // keeps the search to the root's own members.
            todo.push_back(e.u32(0x44));
            todo.push_back(e.u32(0x48));
            // The length is in bytes and includes the closing zero: "Workbook" has 18, and 18 / 2
            // - 1 gives its 8 characters.
            const quint16 nameBytes = e.u16(0x40);
            if (e.u8(0x42) != 2 || nameBytes < 2 || nameBytes > 64 || nameBytes % 2 != 0)
                continue;
            if (e.chars(0, nameBytes / 2 - 1, true).compare(name, Qt::CaseInsensitive) != 0)
                continue;
            const qint64 size = sizeOf(e);
            // Streams smaller than the header's limit are kept in 64-byte pieces inside the mini
            // stream, with a FAT of their own; the others use ordinary sectors.
            if (size < m_file.u32(0x38)) {
                readMiniStream(dir);
                out = chain(m_miniFat, e.u32(0x74), size, true);
            } else {
                out = chain(m_fat, e.u32(0x74), size, false);
            }
            return true;
        }
        return false;
    }

private:
    // A directory entry's stream size, at most the file's.
    qint64 sizeOf(const Bytes& entry) const {
        // In version 3 only the low 32 bits count, as the upper half may hold leftovers.
        const quint64 size = m_version == 3 ? entry.u32(0x78) : entry.u64(0x78);
        if (size > quint64(m_file.size()))
            stop(kCut);
        return qint64(size);
    }

    Bytes sector(quint32 n) const {
        // The special marks, such as end of chain, are larger than any sector number and are
        // refused here as well.
        if (n >= m_sectors)
            stop(u"セクタの連鎖が壊れています");
        // The header takes the place of one sector, so sector 2 of 512 bytes starts at (2 + 1) *
        // 512 = 1536.
        return m_file.mid((qsizetype(n) + 1) * m_sectorSize, m_sectorSize);
    }

    void readFat() {
        const quint32 count = m_file.u32(0x2C);
        // Each FAT sector is itself a sector of the file. The limit also keeps the reserve() below
        // in proportion to the file's size.
        if (count > m_sectors)
            stop(u"セクタの連鎖が壊れています");
        std::vector<quint32> fatSectors;
        // The header has room for the numbers of the first 109 FAT sectors.
        for (qsizetype i = 0; i < 109 && fatSectors.size() < count; ++i)
            fatSectors.push_back(m_file.u32(0x4C + 4 * i));
        // The rest are listed in the DIFAT sectors, each ending with the next one's number.
        const qsizetype perSector = m_sectorSize / 4 - 1;
        quint32 next = m_file.u32(0x44);
        quint32 visited = 0;
        while (fatSectors.size() < count) {
            if (++visited > m_sectors)
                stop(u"セクタの連鎖が循環しています");
            const Bytes s = sector(next);
            for (qsizetype k = 0; k < perSector && fatSectors.size() < count; ++k)
                fatSectors.push_back(s.u32(4 * k));
            next = s.u32(4 * perSector);
        }
        m_fat.reserve(size_t(count) * size_t(m_sectorSize / 4));
        // Joined in the listed order, so that m_fat[n] holds the number of the sector that follows
        // n. With 128 numbers to a 512-byte sector, the entry for sector 300 is number 44 of FAT
        // sector 2.
        for (const quint32 n : fatSectors) {
            const Bytes s = sector(n);
            for (qsizetype k = 0; k < m_sectorSize / 4; ++k)
                m_fat.push_back(s.u32(4 * k));
        }
    }

    // Loads the mini stream and its FAT on first need. The mini stream is an ordinary chain whose
    // start and size stand in the root entry, and it has to be filled before chain() is called
    // with mini set, since the pieces are cut from it.
    void readMiniStream(const Bytes& dir) {
        if (m_miniRead)
            return;
        m_miniRead = true;
        m_miniStream = chain(m_fat, dir.u32(0x74), sizeOf(dir), false);
        const QByteArray table = chain(m_fat, m_file.u32(0x3C), -1, false);
        const Bytes t(table);
        for (qsizetype k = 0; k + 4 <= t.size(); k += 4)
            m_miniFat.push_back(t.u32(k));
    }

    // The bytes of a chain of (mini) sectors from start: size of them, or all (-1).
    QByteArray chain(const std::vector<quint32>& table, quint32 start, qint64 size, bool mini) const {
        const qsizetype unit = mini ? 64 : m_sectorSize;
        // Checked before reserve(), so a false size cannot ask for more memory than the data could
        // fill. A size of -1 passes.
        if (size > (mini ? m_miniStream.size() : m_file.size()))
            stop(kCut);
        QByteArray out;
        if (size > 0)
            out.reserve(qsizetype(size));
        std::vector<bool> seen(table.size(), false);
        quint32 n = start;
        // With a known size the loop ends as soon as enough bytes are there, and an end mark
        // before that means the file is cut. Size 0 gives an empty array without looking at start.
        while (size < 0 ? n != kEndOfChain : out.size() < size) {
            if (n == kEndOfChain)
                stop(kCut);
            if (n >= table.size())
                stop(u"セクタの連鎖が壊れています");
            if (seen[n])
                stop(u"セクタの連鎖が循環しています");
            seen[n] = true;
            const Bytes piece = mini ? Bytes(m_miniStream).mid(qsizetype(n) * 64, 64) : sector(n);
            // The last piece is shortened to the size: 1000 bytes in 512-byte sectors are 512 and
            // then 488.
            out.append(piece.data(), size < 0 ? unit : std::min<qsizetype>(unit, qsizetype(size) - out.size()));
            n = table[n];
        }
        return out;
    }

    Bytes m_file;
    int m_version = 3;
    qsizetype m_sectorSize = 512;
    quint32 m_sectors = 0;
    std::vector<quint32> m_fat;
    QByteArray m_directory;
    bool m_miniRead = false;
    QByteArray m_miniStream;
    std::vector<quint32> m_miniFat;
};

// ---- BIFF8 records ----

enum RecordType : quint16 {
    kFormula = 0x0006,
    kEof = 0x000A,
    kLeftMargin = 0x0026,
    kRightMargin = 0x0027,
    kTopMargin = 0x0028,
    kBottomMargin = 0x0029,
    kFilePass = 0x002F,
    kFont = 0x0031,
    kContinue = 0x003C,
    kDefColWidth = 0x0055,
    kColInfo = 0x007D,
    kBoundSheet = 0x0085,
    kPalette = 0x0092,
    kStandardWidth = 0x0099,
    kSetup = 0x00A1,
    kMulRk = 0x00BD,
    kMulBlank = 0x00BE,
    kRString = 0x00D6,
    kXf = 0x00E0,
    kMergedCells = 0x00E5,
    kSst = 0x00FC,
    kLabelSst = 0x00FD,
    kBlank = 0x0201,
    kNumber = 0x0203,
    kLabel = 0x0204,
    kBoolErr = 0x0205,
    kString = 0x0207,
    kRow = 0x0208,
    kDefaultRowHeight = 0x0225,
    kRk = 0x027E,
    kBof = 0x0809,
};

// The data is a view into the stream, so a Record is valid only as long as the stream's bytes are.
struct Record {
    quint16 type = 0;
    Bytes data;
    qsizetype next = 0;  // where the next record starts
};

// The record at pos; false at the end of the stream.
bool recordAt(const Bytes& stream, qsizetype pos, Record& r) {
    // Fewer than the 4 bytes of type and length count as the end, while a length that runs past
    // the end makes mid() stop the reading.
    if (!stream.has(pos, 4))
        return false;
    r.type = stream.u16(pos);
    r.data = stream.mid(pos + 4, stream.u16(pos + 2));
    r.next = pos + 4 + r.data.size();
    return true;
}

// A record's data followed by that of the CONTINUE records after it. Characters that go
// on in a CONTINUE record start there with a new flag byte (8-bit or two bytes).
class Continued {
public:
    // pos is the caller's own position and is moved past the CONTINUE records taken here, so the
    // caller goes on with the record after them.
    Continued(const Bytes& stream, const Record& first, qsizetype& pos) : m_parts{first.data} {
        Record r;
        while (recordAt(stream, pos, r) && r.type == kContinue) {
            m_parts.push_back(r.data);
            pos = r.next;
        }
    }
    explicit Continued(const Bytes& data) : m_parts{data} {}

    bool atEnd() {
        settle();
        return m_part >= m_parts.size();
    }
    quint8 u8() {
        settle();
        if (m_part >= m_parts.size())
            stop(kCut);
        return m_parts[m_part].u8(m_at++);
    }
    quint16 u16() {
        // Built from single bytes, so that a number may begin in one record and end in the next.
        const quint16 lo = u8();
        return quint16(lo | u8() << 8);
    }
    quint32 u32() {
        const quint32 lo = u16();
        return lo | quint32(u16()) << 16;
    }
    void skip(quint64 n) {
        while (n > 0) {
            settle();
            if (m_part >= m_parts.size())
                stop(kCut);
            const qsizetype take = qsizetype(std::min<quint64>(n, quint64(m_parts[m_part].size() - m_at)));
            m_at += take;
            n -= quint64(take);
        }
    }
    // An XLUnicodeString: length, flags, its runs and phonetic block counts, the
    // characters, then the runs and the phonetic block, which are skipped.
    QString string() {
        const quint16 count = u16();
        const quint8 flags = u8();
        // Both counts stand before the characters, though what they count comes after, so they
        // have to be read here and kept for the skips at the end.
        const quint16 runs = (flags & 0x08) != 0 ? u16() : 0;
        const quint32 phonetic = (flags & 0x04) != 0 ? u32() : 0;
        QString text;
        bool wide = (flags & 0x01) != 0;
        qsizetype left = count;
        while (left > 0) {
            // Moves on by hand instead of with settle(), because a part entered amid the
            // characters begins with a flag byte to be read first. If 6 of 10 characters fit as
            // 8-bit and the next part's flag has bit 0x01 set, the other 4 take two bytes each.
            if (m_part < m_parts.size() && m_at == m_parts[m_part].size()) {
                ++m_part;
                m_at = 0;
                if (m_part >= m_parts.size())
                    stop(kCut);
                wide = (m_parts[m_part].u8(m_at++) & 0x01) != 0;
            }
            if (m_part >= m_parts.size())
                stop(kCut);
            // Counts whole characters only; if not even one fits, the string is broken.
            const qsizetype fit = (m_parts[m_part].size() - m_at) / (wide ? 2 : 1);
            if (fit == 0)
                stop(kCut);
            const qsizetype n = std::min(left, fit);
            text += m_parts[m_part].chars(m_at, n, wide);
            m_at += wide ? 2 * n : n;
            left -= n;
        }
        // A run takes 4 bytes. Runs and phonetic data go on in a CONTINUE record without a flag
        // byte, so a plain skip is enough.
        skip(4 * quint64(runs));
        skip(phonetic);
        return text;
    }

private:
    void settle() {
        // A loop and not a single step, so that empty parts are passed over as well.
        while (m_part < m_parts.size() && m_at >= m_parts[m_part].size()) {
            ++m_part;
            m_at = 0;
        }
    }
    std::vector<Bytes> m_parts;
    size_t m_part = 0;
    qsizetype m_at = 0;
};

// The colours of the default palette, indexes 8 to 63; a PALETTE record replaces them.
constexpr std::array<QRgb, 56> kDefaultPalette = {
    0x000000, 0xFFFFFF, 0xFF0000, 0x00FF00, 0x0000FF, 0xFFFF00, 0xFF00FF, 0x00FFFF, 0x800000, 0x008000,
    0x000080, 0x808000, 0x800080, 0x008080, 0xC0C0C0, 0x808080, 0x9999FF, 0x993366, 0xFFFFCC, 0xCCFFFF,
    0x660066, 0xFF8080, 0x0066CC, 0xCCCCFF, 0x000080, 0xFF00FF, 0xFFFF00, 0x00FFFF, 0x800080, 0x800000,
    0x008080, 0x0000FF, 0x00CCFF, 0xCCFFFF, 0xCCFFCC, 0xFFFF99, 0x99CCFF, 0xFF99CC, 0xCC99FF, 0xFFCC99,
    0x3366FF, 0x33CCCC, 0x99CC00, 0xFFCC00, 0xFF9900, 0xFF6600, 0x666699, 0x969696, 0x003366, 0x339966,
    0x003300, 0x333300, 0x993300, 0x993366, 0x333399, 0x333333};

// A line kind's width in twips, as the .xlsx reader gives the same line.
double lineWidth(int kind) {
    switch (kind) {
    case 0: return 0;
    case 7: return 5;                         // hair
    case 2: case 8: case 10: case 12: return 30;  // medium, medium dashed and dotted
    case 5: case 6: return 45;                // thick, double
    default: return 15;                       // thin, dashed, dotted ...
    }
}

QString numberText(double v) {
    if (!std::isfinite(v))
        return {};
    // Whole numbers are written out in full, without an exponent; below 1e15 they fit qint64 and
    // are exact in a double.
    if (v == std::trunc(v) && std::fabs(v) < 1e15)
        return QString::number(qint64(v));
    // The fewest digits that still read back as the same double, so 0.1 stays "0.1"; an exponent's
    // e becomes E.
    return QString::number(v, 'g', QLocale::FloatingPointShortest).toUpper();
}

// Unpacks a number stored in 32 bits: bit 1 marks an integer, bit 0 a value to be divided by 100.
// 4939 is 1234 * 4 + 3, so both bits are set and the result is 12.34.
double rkValue(quint32 rk) {
    double v = 0;
    if ((rk & 0x02) != 0) {
        // Made signed before the shift, so that negative numbers keep their sign.
        v = double(qint32(rk) >> 2);
    } else {
        // The upper 30 bits are the top of a double whose other bits are zero: 0x3FF00000 gives
        // 1.0.
        const quint64 bits = quint64(rk & 0xFFFFFFFCu) << 32;
        std::memcpy(&v, &bits, sizeof v);
    }
    return (rk & 0x01) != 0 ? v / 100 : v;
}

QString errorText(quint8 code) {
    switch (code) {
    case 0x00: return QStringLiteral("#NULL!");
    case 0x07: return QStringLiteral("#DIV/0!");
    case 0x0F: return QStringLiteral("#VALUE!");
    case 0x17: return QStringLiteral("#REF!");
    case 0x1D: return QStringLiteral("#NAME?");
    case 0x24: return QStringLiteral("#NUM!");
    default: return QStringLiteral("#N/A");
    }
}

class BiffReader {
public:
    explicit BiffReader(const QByteArray& stream) : m_stream(stream) {}

    void read(Book& book) {
        Record r;
        // The low byte 0x09 is common to the BOF records of the different BIFF versions, so an
        // older workbook gets past this test and is named as such by the next one.
        if (!recordAt(m_stream, 0, r) || (r.type & 0xFF) != 0x09)
            stop(u"ブックの形式ではありません");
        if (r.type != kBof || r.data.size() < 4 || r.data.u16(0) != 0x0600)
            stop(u"BIFF5以前の形式です");
        // 0x0005 marks the workbook's own part, which has to come first in the stream.
        if (r.data.u16(2) != 0x0005)
            stop(u"ブックの形式ではありません");
        struct SheetEntry {
            quint32 offset;
            QString name;
        };
        std::vector<SheetEntry> sheets;
        // Formats and font colours are kept as they stand until the loop ends, because their
        // colour numbers depend on the palette, which a later record may replace.
        std::vector<Bytes> xfs;
        std::array<QRgb, 56> palette = kDefaultPalette;
        struct FontEntry {
            Font font;
            quint16 colour;
        };
        std::vector<FontEntry> fonts;
        qsizetype pos = r.next;
        for (bool done = false; !done;) {
            // Only an EOF record ends this part properly; running out of stream before it means
            // the file is cut.
            if (!recordAt(m_stream, pos, r))
                stop(kCut);
            pos = r.next;
            const Bytes& d = r.data;
            switch (r.type) {
            case kEof:
                done = true;
                break;
            case kFilePass:
                stop(u"暗号化されています");
            case kFont: {
                Font f;
                // Heights are in twentieths of a point: 220 is 11 points.
                f.size = d.u16(0) / 20.0;
                f.italic = (d.u16(2) & 0x02) != 0;
                // Normal weight is 400 and bold 700; anything from 600 up counts as bold.
                f.bold = d.u16(6) >= 600;
                f.underline = d.u8(10) != 0;
                f.name = d.chars(16, d.u8(14), (d.u8(15) & 0x01) != 0);
                fonts.push_back({f, d.u16(4)});
                break;
            }
            case kXf:
                // Taking exactly 20 bytes makes a record that is too short stop here, and keeps
                // the fixed positions read later within range.
                xfs.push_back(d.mid(0, 20));
                break;
            case kPalette:
                for (qsizetype i = 0; i < std::min<qsizetype>(d.u16(0), 56); ++i)
                    palette[size_t(i)] = qRgb(d.u8(2 + 4 * i), d.u8(3 + 4 * i), d.u8(4 + 4 * i));
                break;
            case kBoundSheet:
                if (d.u8(5) == 0)  // a worksheet (not a chart or macro sheet)
                    sheets.push_back({d.u32(0), d.chars(8, d.u8(6), (d.u8(7) & 0x01) != 0)});
                break;
            case kSst: {
                // Also moves pos past the table's CONTINUE records, which the loop would otherwise
                // meet as records of their own.
                Continued c(m_stream, r, pos);
                c.u32();
                const quint32 unique = c.u32();
                // A count larger than the strings present just ends the loop; a string cut in the
                // middle still stops the reading.
                for (quint32 i = 0; i < unique && !c.atEnd(); ++i)
                    m_shared << c.string();
                break;
            }
            default:
                break;
            }
        }

        // Indexes 0 to 7 are fixed and 8 to 63 come from the palette, so 10 is palette[2], red by
        // default. From 64 on the colour is an invalid QColor.
        const auto colour = [&palette](quint16 index) -> QColor {
            static const QRgb fixed[8] = {0x000000, 0xFFFFFF, 0xFF0000, 0x00FF00, 0x0000FF, 0xFFFF00, 0xFF00FF, 0x00FFFF};
            if (index < 8)
                return QColor::fromRgb(fixed[index]);
            if (index < 64)
                return QColor::fromRgb(palette[index - 8]);
            return {};  // the system's window colours, automatic
        };
        for (FontEntry& f : fonts) {
            f.font.color = colour(f.colour);
            book.fonts.push_back(f.font);
        }
        // Cell formats only, numbered from 0 as the cells of an .xlsx workbook number them;
        // the style formats they are based on hold nothing a cell shows.
        book.borders.emplace_back();
        for (const Bytes& xf : xfs) {
            if ((xf.u16(4) & 0x0004) != 0) {
                // The placeholder keeps m_styleOf in step with the file's numbering: if formats 0
                // to 14 are style formats, cell format 15 becomes style 0 and 16 becomes style 1.
                m_styleOf.push_back(0);
                continue;
            }
            Style s;
            const quint16 font = xf.u16(0);
            // The records are numbered 0, 1, 2, 3, 5, so number 5 is the fifth one and stands at
            // index 4.
            s.font = font >= 4 ? font - 1 : font;  // BIFF has no font 4
            const quint8 align = xf.u8(6);
            const int h = align & 0x07, v = (align >> 4) & 0x07;
            // 1, 2 and 3 are left, centre and right; 6, centred across a selection, is treated as
            // centred, and the rest become 0.
            s.horizontal = h == 1 ? 1 : (h == 2 || h == 6) ? 2 : h == 3 ? 3 : 0;
            s.vertical = v == 0 ? 0 : v == 1 ? 1 : 2;
            s.wrap = (align & 0x08) != 0;
            // The first word packs the four line kinds in 4 bits each, with the left and right
            // colours above them; the second holds the above and below colours and the fill
            // pattern.
            const quint32 lines = xf.u32(10), more = xf.u32(14);
            // above, below, left, right: kind and colour
            const int kinds[4] = {int(lines >> 8) & 15, int(lines >> 12) & 15, int(lines) & 15, int(lines >> 4) & 15};
            const quint16 colours[4] = {quint16(more & 0x7F), quint16((more >> 7) & 0x7F), quint16((lines >> 16) & 0x7F),
                                        quint16((lines >> 23) & 0x7F)};
            Borders b;
            bool any = false;
            for (int side = 0; side < 4; ++side) {
                b.width[side] = lineWidth(kinds[side]);
                if (b.width[side] > 0) {
                    b.color[side] = colour(colours[side]);
                    any = true;
                }
            }
            if (any) {
                // The size before the push is the index the new entry gets; m_styleOf is filled
                // the same way below.
                s.borders = int(book.borders.size());
                book.borders.push_back(b);
            }
            // A solid pattern is drawn in its foreground colour, the low 7 bits at 18. Other
            // patterns set no fill.
            if (((more >> 26) & 0x3F) == 1)  // solid
                s.fill = colour(xf.u16(18) & 0x7F);
            m_styleOf.push_back(int(book.styles.size()));
            book.styles.push_back(s);
        }
        for (const SheetEntry& e : sheets)
            book.sheets.push_back(readSheet(e.offset, e.name));
    }

private:
    // A format number past the end of the table falls back to style 0.
    int styleOf(quint16 xf) const { return xf < m_styleOf.size() ? m_styleOf[xf] : 0; }

    // Cells, rows and merges of all sheets: a template holds a few hundred; this many
    // would only fill the memory.
    void count() {
        if (++m_parts > 1000000)
            stop(u"セルが多すぎます");
    }

    Sheet readSheet(quint32 offset, const QString& name) {
        Sheet sheet;
        sheet.name = name;
        const double margins[4] = {0.75, 1, 0.75, 1};  // what a sheet without margins of its own prints with
        std::copy(std::begin(margins), std::end(margins), std::begin(sheet.margins));
        Record r;
        // 0x0010 marks a worksheet, so an offset that leads anywhere else is refused.
        if (!recordAt(m_stream, offset, r) || r.type != kBof || r.data.u16(2) != 0x0010)
            stop(u"シートが壊れています");
        Cell* formulaText = nullptr;  // a formula's text result comes in the STRING record after it
        bool standardWidth = false;
        // Every cell is stored through here, and a later record for the same place replaces the
        // earlier one. Clearing formulaText means that a STRING record can fill only the cell put
        // last; the formula case sets it again from the returned reference.
        const auto put = [this, &sheet, &formulaText](quint16 row, quint16 col, const QString& text, bool number, int style) -> Cell& {
            count();
            Cell& cell = sheet.rows[row].cells[col];
            cell = Cell{text, style, number};
            formulaText = nullptr;
            return cell;
        };
        qsizetype pos = r.next;
        // BOF and EOF records nest, so the sheet ends when its own EOF brings the depth back to 0.
        // Records at a greater depth are passed over.
        for (int depth = 1; depth > 0;) {
            if (!recordAt(m_stream, pos, r))
                stop(kCut);
            pos = r.next;
            const Bytes& d = r.data;
            if (r.type == kBof) {
                ++depth;  // an embedded chart's records
                continue;
            }
            if (r.type == kEof) {
                --depth;
                continue;
            }
            if (depth > 1)
                continue;
            switch (r.type) {
            case kLabelSst:
                // An index outside the shared strings gives an empty text, not an error.
                put(d.u16(0), d.u16(2), m_shared.value(qsizetype(d.u32(6))), false, styleOf(d.u16(4)));
                break;
            case kLabel:
            case kRString: {
                // The string follows the 6 bytes of row, column and format.
                Continued c(d.mid(6, d.size() - 6));
                put(d.u16(0), d.u16(2), c.string(), false, styleOf(d.u16(4)));
                break;
            }
            case kNumber:
                put(d.u16(0), d.u16(2), numberText(d.f64(6)), true, styleOf(d.u16(4)));
                break;
            case kRk:
                put(d.u16(0), d.u16(2), numberText(rkValue(d.u32(6))), true, styleOf(d.u16(4)));
                break;
            case kMulRk: {
                const quint16 row = d.u16(0), first = d.u16(2);
                // From byte 4 on each cell takes 6 bytes, a format and an RK number, and the final
                // 2 bytes are the last column. A record of 24 bytes holds (24 - 4 - 2) / 6 = 3
                // cells.
                for (qsizetype i = 0; 4 + 6 * i + 6 <= d.size() - 2; ++i)
                    put(row, quint16(first + i), numberText(rkValue(d.u32(6 + 6 * i))), true, styleOf(d.u16(4 + 6 * i)));
                break;
            }
            case kBlank:
                // Cells without text are stored too, because their style may carry borders or a
                // fill.
                put(d.u16(0), d.u16(2), QString(), false, styleOf(d.u16(4)));
                break;
            case kMulBlank: {
                const quint16 row = d.u16(0), first = d.u16(2);
                // Laid out like MULRK but with only a 2-byte format per cell, so 12 bytes hold 3
                // cells.
                for (qsizetype i = 0; 4 + 2 * i + 2 <= d.size() - 2; ++i)
                    put(row, quint16(first + i), QString(), false, styleOf(d.u16(4 + 2 * i)));
                break;
            }
            case kBoolErr: {
                // Byte 7 tells an error code from a truth value; byte 6 holds either one.
                const QString text = d.u8(7) != 0 ? errorText(d.u8(6))
                                                  : d.u8(6) != 0 ? QStringLiteral("TRUE") : QStringLiteral("FALSE");
                put(d.u16(0), d.u16(2), text, false, styleOf(d.u16(4)));
                break;
            }
            case kFormula: {
                const quint16 row = d.u16(0), col = d.u16(2);
                const int style = styleOf(d.u16(4));
                // 0xFFFF in the top two bytes of the result would be no ordinary number, so it
                // marks a text, truth value, error or empty result, with the kind in byte 6.
                if (d.u16(12) != 0xFFFF) {
                    put(row, col, numberText(d.f64(6)), true, style);
                    break;
                }
                switch (d.u8(6)) {
                case 0: formulaText = &put(row, col, QString(), false, style); break;
                case 1: put(row, col, d.u8(8) != 0 ? QStringLiteral("TRUE") : QStringLiteral("FALSE"), false, style); break;
                case 2: put(row, col, errorText(d.u8(8)), false, style); break;
                default: put(row, col, QString(), false, style); break;
                }
                break;
            }
            case kString:
                // A STRING record with no formula waiting for it is passed over.
                if (formulaText != nullptr) {
                    Continued c(m_stream, r, pos);
                    formulaText->text = c.string();
                    formulaText = nullptr;
                }
                break;
            case kRow: {
                // The top bit is a flag and not part of the height, which is in twentieths of a
                // point: 270 gives 13.5.
                double height = (d.u16(6) & 0x7FFF) / 20.0;
                if ((d.u16(12) & 0x0020) != 0)
                    height = 0;  // hidden
                count();
                sheet.rows[d.u16(0)].height = height;
                break;
            }
            case kColInfo: {
                // Columns run from 0 to 255, so a larger last column is cut back.
                const int first = d.u16(0), last = std::min<int>(d.u16(2), 255);
                // Widths are in 1/256 of a character, taken as 7 pixels: 2304 is 9 characters,
                // 63.5 after adding the half, and so 63 pixels. A hidden column gets 0.
                const double px = (d.u16(8) & 0x0001) != 0 ? 0 : std::trunc(d.u16(4) / 256.0 * 7 + 0.5);
                for (int c = first; c <= last; ++c)
                    sheet.colWidths[c] = px;
                break;
            }
            // 8 characters make 8 * 7 + 5 = 61 pixels, rounded up to 64.
            case kDefColWidth:
                // characters of the default font and the cell's padding, to whole 8 pixels
                if (!standardWidth)
                    sheet.defaultColWidth = std::ceil((d.u16(0) * 7 + 5) / 8.0) * 8;
                break;
            case kStandardWidth:
                sheet.defaultColWidth = std::trunc(d.u16(0) / 256.0 * 7 + 0.5);
                // Keeps a DEFCOLWIDTH record that comes later from replacing this width; one that
                // came earlier has just been overwritten.
                standardWidth = true;
                break;
            case kDefaultRowHeight:
                // A zero height leaves the sheet's default as it is.
                if (d.u16(2) > 0)
                    sheet.defaultRowHeight = d.u16(2) / 20.0;
                break;
            case kMergedCells:
                for (qsizetype i = 0; i < d.u16(0); ++i) {
                    const Bytes m = d.mid(2 + 8 * i, 8);
                    const int r1 = m.u16(0), r2 = m.u16(2), c1 = m.u16(4), c2 = m.u16(6);
                    count();
                    // Columns are x and rows are y. QRect takes both corners as included, so
                    // columns 0 to 2 give a width of 3; min and max put swapped corners in order.
                    sheet.merges.append(QRect(QPoint(std::min(c1, c2), std::min(r1, r2)), QPoint(std::max(c1, c2), std::max(r1, r2))));
                }
                break;
            case kLeftMargin:
            case kTopMargin:
            case kRightMargin:
            case kBottomMargin: {
                const double inches = d.f64(0);
                // A value that is not finite, negative or far too large leaves the default margin
                // in place.
                if (std::isfinite(inches) && inches >= 0 && inches < 100)
                    sheet.margins[r.type == kLeftMargin ? 0 : r.type == kTopMargin ? 1 : r.type == kRightMargin ? 2 : 3] = inches;
                break;
            }
            case kSetup: {
                const quint16 flags = d.u16(10);
                if ((flags & 0x0004) == 0) {  // paper, orientation and scale are set
                    if (d.u16(0) != 0)
                        sheet.paperSize = d.u16(0);
                    // Bit 0x0040 says that no orientation was set, so bit 0x0002, portrait, is
                    // looked at only without it.
                    if ((flags & 0x0040) == 0)
                        sheet.landscape = (flags & 0x0002) == 0;
                }
                break;
            }
            default:
                break;
            }
        }
        return sheet;
    }

    // A view of the array that read() holds until the reading is done.
    Bytes m_stream;
    // Filled from the SST record before the first sheet is read; cells refer to it by index.
    QStringList m_shared;
    std::vector<int> m_styleOf;  // a format's number among the cell formats
    int m_parts = 0;
};

} // namespace

namespace XlsBinaryBook {

// Returns an empty string on success, otherwise the reason in words. The result is built in a
// local Book and moved over at the end, so book is unchanged when a NotRead stops the reading.
QString read(const QByteArray& file, Book& book) {
    try {
        if (!file.startsWith(QByteArray::fromHex("d0cf11e0a1b11ae1")))
            stop(u"複合ファイルではありません");
        CompoundFile container(file);
        QByteArray stream;
        // Older workbooks name their stream "Book"; accepting it here lets BiffReader report the
        // old format instead of a missing stream.
        if (!container.stream(QStringLiteral("Workbook"), stream) && !container.stream(QStringLiteral("Book"), stream))
            stop(u"Workbook ストリームがありません");
        Book out;
        BiffReader(stream).read(out);
        book = std::move(out);
        return {};
    } catch (const NotRead& e) {
        return e.why;
    }
}

} // namespace XlsBinaryBook
