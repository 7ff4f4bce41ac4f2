#include "core/os/cIconExtract.h"

#include "platform/os/SafeFile.h"

#include <QApplication>
#include <QFile>
#include <QImageReader>
#include <QtEndian>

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

void put32(QByteArray& b, quint32 v) {
    put16(b, quint16(v & 0xFFFF));
    put16(b, quint16(v >> 16));
}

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

} // namespace

void cIconExtract::setLibraryName(const QString& path) {
    m_libraryName = path;
    m_count = 0;
    const QString file = AppEnv::nativePath(path);
    int icoCount = 0;
    if (isIcoFile(file, &icoCount)) {
        m_count = icoCount;
        return;
    }
    QImageReader reader(file);
    if (!reader.canRead())
        return;
    m_count = std::max(1, reader.imageCount());
}

QImage cIconExtract::Handle(qint32 index) const {
    if (index < 0 || index >= m_count)
        return {};
    QImageReader reader(AppEnv::nativePath(m_libraryName));
    if (index > 0 && !reader.jumpToImage(index))
        return {};
    const QImage image = reader.read();
    return image.isNull() ? QImage() : image.convertToFormat(QImage::Format_ARGB32);
}

QList<QImage> cIconExtract::Handles() const {
    QList<QImage> out;
    for (qint32 i = 0; i < m_count; ++i)
        out.append(Handle(i));
    return out;
}

QByteArray cIconExtract::iconBytes(const QImage& icon) {
    if (icon.isNull() || icon.width() >= 256 || icon.height() >= 256)
        return {};
    const QImage img = icon.convertToFormat(QImage::Format_ARGB32);
    const int w = img.width();
    const int h = img.height();
    const int c = ((w * 4 + 31) / 32) * 4; // 4-bit rows, 4-byte aligned
    const int m = ((w + 15) / 16) * 2;     // mask rows of a monochrome bitmap, 2-byte aligned
    const int hm = h;

    QByteArray colour(c * h, '\0');
    QByteArray mask(m * hm, '\0');
    for (int y = 0; y < h; ++y) {
        const QRgb* line = reinterpret_cast<const QRgb*>(img.constScanLine(y));
        char* crow = colour.data() + (h - 1 - y) * c; // bottom row first
        char* mrow = mask.data() + (hm - 1 - y) * m;
        for (int x = 0; x < w; ++x) {
            const bool transparent = qAlpha(line[x]) < 128;
            const int index = transparent ? 0 : nearest(line[x]);
            crow[x / 2] = char(uchar(crow[x / 2]) | (x % 2 == 0 ? index << 4 : index));
            if (transparent)
                mrow[x / 8] = char(uchar(mrow[x / 8]) | (0x80 >> (x % 8)));
        }
    }

    QByteArray b;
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
    put32(b, quint32((m + c) * h + 104));
    put32(b, 22);
    put32(b, 40);                     // bitmap header
    put32(b, quint32(w));
    put32(b, quint32(2 * h));
    put16(b, 1);
    put16(b, 4);
    put32(b, 0);                      // no compression
    put32(b, quint32((m + c) * h));
    for (int i = 0; i < 4; ++i)
        put32(b, 0);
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
    if (description.isEmpty())
        description = VbError::describe(number);
    MsgBox::show(QString::number(number) + QStringLiteral("\r\n") + description, MsgBox::vbExclamation,
                 QApplication::applicationDisplayName());
    return -1;
}
